#pragma once
// Sounds_AI: the sound node `Sounds` of an AI plane. Its one engine loop (the
// first sound player under it) plays only while the traffic view shows this
// plane: its pilot `AIComander` has the focus mark `onFocus` and the world's
// outside camera is in use. The one-shot hooks exist so that the effects
// shared with the player's plane may call them; they do nothing here.
#include "game/plane/model/flight_links.h"
#include "orv/node.h"

namespace orv {
class AudioPlayback;
}

namespace orvanta {

class Sounds_AI : public orv::Node, public PlaneSoundsLink {
    ORV_CLASS(Sounds_AI, orv::Node)
public:
    Sounds_AI();
    ~Sounds_AI() override;

    bool canplay = true;  // the loop may start when the focus comes here

    void stress(bool on) override;

    // The engine loop, nullptr when the scene has no player here.
    orv::AudioPlayback* engine() const;
    // The pilot's focus mark (a property of the plane's AIComander).
    bool pilot_on_focus() const;

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _process(double delta) override;
};

}  // namespace orvanta
