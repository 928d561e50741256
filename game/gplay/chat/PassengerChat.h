#pragma once
// PassengerChat: a screen of its own in which a passenger drawn at its
// set-up talks with the player's pilot figure, two replies a step. One
// portrait area and one name label show whoever speaks: the passenger while
// a line shows, the player's figure while the replies are offered. The
// dialogue tree is a JSON file (two replies an entry, the only action
// "close_dialogue").
//
// The same script runs the chat over a flight: the flight HUD holds it
// hidden (its "Chat" panel instanced from Scenes/UI/PassengerChatPanel) and
// the passengers notebook opens it with `open`, which talks with one of the
// flight's passengers. There the chat takes the keys 1 and 2 (the replies)
// and 3 (next), since the HUD keeps the keyboard focus on its focus sink;
// a pad moves the focus among the chat's buttons. `close_dialogue` hides it
// and gives the controls back to the flight.
//
// The screen uses the career in memory and loads the save only when there is
// none; a dialogue file that is missing or refused leaves the chat hidden with
// one log line. The `water` action returns to the first entry's line.
//
// Layout: "Chat" (the panel the action hides) with "Portrait" (layers base,
// apl, hair, glss), "Name", "Text1", "Text2" and the buttons "btn1", "btn2"
// (the replies) and "btn3" (next); the click player "AudioKeyboard".
#include <optional>
#include <string>

#include "game/gplay/chat/rules/dialogue.h"
#include "game/screens/career_screen.h"
#include "orv/handle.h"
#include "orv/input.h"
#include "orv/ui/controls.h"

namespace orvanta {

class PassengerChat : public CareerScreen {
    ORV_CLASS(PassengerChat, CareerScreen)
public:
    std::string dialogue_path;
    int current = 0;
    std::string passenger;  // the passenger record drawn at set-up

    void set_SimpleMan(int e);
    void set_Response(int e);
    void close_dialogue();
    void next();              // btn3
    void press_reply(int i);  // btn1, btn2
    // Over a flight: shows the chat at its first entry with a passenger of
    // the flight; false (and a log line) when the dialogue file was refused.
    bool open();
    // True when the chat is part of another screen (the flight HUD).
    bool over_flight() const;

    bool can_open() const { return dialogue_.has_value(); }
    // The texts on show and whether the replies are offered.
    std::string text1() const;
    std::string text2() const;
    std::string name_text() const;
    bool offering_replies() const;

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _enter_tree() override;
    void _ready() override;
    void _process(double delta) override;

private:
    bool load_dialogue();
    void show_passenger();
    void show_player();
    orv::Node* chat_node(const char* name) const;
    void click();
    void handle_keys(const orv::Input& in);

    std::optional<Dialogue> dialogue_;
    orv::Handle<orv::Node> chat_;
};

}  // namespace orvanta
