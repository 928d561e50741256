// Each of the phone's four control ways flying the plane, as a phone player
// meets them: the ready curtain opens the control choice, a finger picks a
// way on it, and that way's own input banks the cruising plane to the side
// it is pushed. On the PC the same flight shows none of the phone controls.
#include <gtest/gtest.h>

#include <string>

#include "career_steps.h"
#include "flight_game_fixture.h"
#include "game/gplay/phone/HoldScreen.h"
#include "game/gplay/scene/Scn_Scene.h"
#include "game/plane/parts/FS.h"
#include "orv/input.h"
#include "orv/input_event.h"
#include "orv/os.h"
#include "orv/tilt_stand_in.h"
#include "orv/ui/controls.h"

namespace {

using namespace orvanta;

enum class Way { Tilt, Stick, Pad, Controller };

struct WayCase {
    const char* name;
    Way way;
    const char* button;  // the choice panel's button for it
    int side;            // +1 pushed right, -1 pushed left
};

class PhoneControlWays : public flighttest::FlightTest, public ::testing::WithParamInterface<WayCase> {
protected:
    void SetUp() override {
        orv::register_engine_classes();
        orvtest::use_real_content();
        gm = flighttest::boot_game_for_flights(tree, gui, user, 20240302, {}, orv::phone_profile());
        ASSERT_NE(gm, nullptr);
        // The phone lies at rest in the player's hands from the start.
        rest();
    }
    void TearDown() override { orv::os().set_profile({}); }

    void rest() {
        const glm::vec3 a = orv::TiltStandIn::reading_of({0.0f, 0.0f});
        tree.input().set_accelerometer(a.x, a.y, a.z);
    }
    void finger(int index, glm::vec2 at, bool down, bool drag = false) {
        orvtest::finger(tree, ui, index, at, down, drag);
    }
    // A tap of the finger on a control's middle, through the whole input path.
    void tap(const orv::Control* c) {
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(c->is_visible_in_tree()) << c->name();
        orvtest::tap(tree, ui, *c);
    }
    orv::Control* on_choice(const std::string& name) const {
        return dynamic_cast<orv::Control*>(hold->find_node(name));
    }
    FS* plane() const { return dynamic_cast<FS*>(scn->player_node()); }

    HoldScreen* hold = nullptr;
};

TEST_P(PhoneControlWays, TheChosenWayBanksThePlaneToItsSide) {
    const WayCase& c = GetParam();
    ASSERT_NE(fly(), nullptr);
    hold = dynamic_cast<HoldScreen*>(scn->find_node("HoldScreen"));
    ASSERT_NE(hold, nullptr);
    // The ready curtain lifts once the plane stands, then offers the choice.
    for (int i = 0; i < 900 && !hold->is_visible_in_tree(); ++i) ui.frames();
    ASSERT_TRUE(hold->is_visible_in_tree()) << "the control choice never opened";
    // A pad connected once the flight runs: the menu would have chosen it
    // before the flight, and the choice would never have opened.
    if (c.way == Way::Controller) tree.input().pad_connected(0, "test pad");

    FS* p = plane();
    ASSERT_NE(p, nullptr);
    tap(on_choice(c.button));
    if (c.way == Way::Tilt) {
        // The five-second hold at rest sets the neutral; then accept the test view.
        ui.frames(6 * 60);
        tap(on_choice("Accept"));
    }
    // Cruising high over the sea, wings level.
    p->xform.origin += glm::vec3(0.0f, 300.0f, 0.0f);
    p->set_transform(p->xform);
    p->set_rotation_degrees({0, 180, 0});
    p->speed = 7000;
    p->push = 0.8;
    p->timer_onAir = 30;
    p->grounded = false;
    ui.frames(2);
    EXPECT_FALSE(hold->is_visible_in_tree()) << "the choice closes once made";

    // The way's own input, pushed to its side.
    orv::Control* stick = nullptr;
    orv::Control* pad = nullptr;
    glm::vec2 held_at{0.0f};
    switch (c.way) {
        case Way::Tilt: {
            const glm::vec3 a = orv::TiltStandIn::reading_of({0.0f, 40.0f * static_cast<float>(c.side)});
            tree.input().set_accelerometer(a.x, a.y, a.z);
            break;
        }
        case Way::Stick: {
            stick = dynamic_cast<orv::Control*>(hud("Virtual joystick"));
            ASSERT_NE(stick, nullptr);
            ASSERT_TRUE(stick->is_visible_in_tree()) << "the stick shows once chosen";
            auto* base = dynamic_cast<orv::Control*>(stick->get_node("Base"));
            ASSERT_NE(base, nullptr);
            held_at = base->global_rect().center();
            finger(0, held_at, true);
            finger(0, held_at + glm::vec2(400.0f * static_cast<float>(c.side), 0.0f), true, true);
            break;
        }
        case Way::Pad: {
            pad = dynamic_cast<orv::Control*>(scn->find_child("ControlsUI")->find_node("BTNController"));
            ASSERT_NE(pad, nullptr);
            ASSERT_TRUE(pad->is_visible_in_tree()) << "the touch pad shows once chosen";
            const orv::Rect r = pad->global_rect();
            held_at = {r.left() + (c.side > 0 ? 0.8f : 0.2f) * r.size.x, r.top() + 0.5f * r.size.y};
            finger(0, held_at, true);
            break;
        }
        case Way::Controller: {
            EXPECT_FALSE(scn->usingVStick) << "the controller flies, not the stick";
            orv::InputEvent e;
            e.type = orv::InputEventType::PadAxis;
            e.device = 0;
            e.axis = orv::pad_axis_from_name("leftx");
            e.axis_value = static_cast<float>(c.side);
            tree.push_input(e);
            break;
        }
    }
    ui.frames(120);
    const float bank = p->rotation_degrees().z;
    EXPECT_GT(bank * static_cast<float>(c.side), 5.0f) << c.name << ": bank " << bank;
    EXPECT_FALSE(p->grounded);
    if (c.way == Way::Stick || c.way == Way::Pad) finger(0, held_at, false);
}

INSTANTIATE_TEST_SUITE_P(Ways, PhoneControlWays,
                         ::testing::Values(WayCase{"TiltRight", Way::Tilt, "useGyro", 1},
                                           WayCase{"TiltLeft", Way::Tilt, "useGyro", -1},
                                           WayCase{"StickRight", Way::Stick, "useThumb", 1},
                                           WayCase{"StickLeft", Way::Stick, "useThumb", -1},
                                           WayCase{"PadRight", Way::Pad, "Accept2", 1},
                                           WayCase{"PadLeft", Way::Pad, "Accept2", -1},
                                           WayCase{"ControllerRight", Way::Controller, "useCTRLR", 1},
                                           WayCase{"ControllerLeft", Way::Controller, "useCTRLR", -1}),
                         [](const ::testing::TestParamInfo<WayCase>& i) {
                             return std::string(i.param.name);
                         });

}  // namespace
