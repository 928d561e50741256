// Actions a script keeps found between updates read what a look-up by name
// reads: through presses and releases, in ticks and frames, after actions are
// added to the map, for a name no map knows, and from another Input.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/node_helpers.h"
#include "orv/input.h"
#include "orv/scene_tree.h"

namespace {

using orv::ActionBinding;
using orv::Input;

// Plays a script of key events and map changes on two Inputs and, after each step, compares
// KeptActions with read_action, once in a tick and once in a frame. The name look-up serves as the
// reference, so no expected values are written out.
orv::InputEvent key(int code, bool pressed) {
    orv::InputEvent e;
    e.type = orv::InputEventType::Key;
    e.keycode = code;
    e.pressed = pressed;
    return e;
}

orv::ActionDef key_action(const std::string& name, const char* key_name) {
    ActionBinding b;
    b.kind = ActionBinding::Kind::Key;
    b.code = orv::key_from_name(key_name);
    return {name, 0.5f, {b}};
}

TEST(KeptActions, ReadWhatTheLookUpByNameReads) {
    // Separate clocks let one Input's ticks and frames advance without moving the other's.
    orv::FrameClock clock, other_clock;
    Input first{clock}, second{other_clock};
    for (Input* in : {&first, &second}) {
        in->add_action(key_action("door", "D"));
        in->add_action(key_action("gear", "G"));
    }
    // "wipers" is kept before any map has it, so a failed look-up must not be remembered once the
    // action is added.
    orvanta::KeptActions<3> kept{{"door", "gear", "wipers"}};
    const int kD = orv::key_from_name("D"), kG = orv::key_from_name("G"), kW = orv::key_from_name("W");
    struct Step {
        const char* what;
        std::function<void()> act;
        Input* in;
    };
    // State carries over from step to step, so the order matters: "gear" moves to W while W is
    // held.
    const std::vector<Step> steps = {
        {"start", [] {}, &first},
        {"door down", [&] { first.parse_event(key(kD, true)); }, &first},
        {"gear down", [&] { first.parse_event(key(kG, true)); }, &first},
        {"door up", [&] { first.parse_event(key(kD, false)); }, &first},
        {"wipers added to the map", [&] { first.add_action(key_action("wipers", "W")); }, &first},
        {"wipers down", [&] { first.parse_event(key(kW, true)); }, &first},
        {"gear redefined", [&] { first.add_action(key_action("gear", "W")); }, &first},
        {"the other input, door down", [&] { second.parse_event(key(kD, true)); }, &second},
        {"back to the first", [&] { first.parse_event(key(kW, false)); }, &first},
    };
    const char* const names[] = {"door", "gear", "wipers"};
    int pressed = 0;
    for (const Step& st : steps) {
        st.act();
        orv::FrameClock& c = st.in == &first ? clock : other_clock;
        for (bool tick : {true, false}) {
            if (tick)
                ++c.physics_ticks;
            else
                ++c.frames;
            c.in_physics = tick;
            for (size_t i = 0; i < 3; ++i) {
                SCOPED_TRACE(std::string(st.what) + ", " + names[i] + (tick ? ", tick" : ", frame"));
                // The index stands for a name, so names must list the same order as kept.
                const Input::ActionReading k = kept.read(*st.in, i), n = st.in->read_action(names[i]);
                EXPECT_EQ(k.pressed, n.pressed);
                EXPECT_EQ(k.just_pressed, n.just_pressed);
                EXPECT_EQ(k.just_released, n.just_released);
                EXPECT_EQ(k.strength, n.strength);
                pressed += n.pressed;
            }
            c.in_physics = false;
        }
    }
    // Guards against both sides agreeing on nothing. The first three key steps give 2 + 4 + 2 = 8
    // pressed readings, so passing needs held actions in later steps too.
    EXPECT_GT(pressed, 8) << "the steps held actions down";
}

}  // namespace
