#pragma once
// What the engineer hiring panel needs of the hangar that hosts it (the
// hangar's root script implements it): the key click, loading the hired
// engineer into the hangar's engineer box, the cash label, the message panel
// and the focus on the next-plane key.
#include <string>

namespace orvanta {

class EngineerHost {
public:
    virtual ~EngineerHost() = default;
    virtual void keySound() = 0;
    // Reads the save's engineer record into the engineer box and the analysis text.
    virtual void setEngineer() = 0;
    // Rewrites the cash label from the save.
    virtual void show_cash() = 0;
    // Shows the message panel typing the translated `key`.
    virtual void show_message(const std::string& key) = 0;
    // With a game pad connected, the next-plane key takes the focus.
    virtual void focus_next() = 0;
};

}  // namespace orvanta
