// The flight HUD on a phone in the real Scena_SEA flight scene, headless.
// The beacon dial of the left column: in a cargo flight the card turns with
// the heading, the beacon needle points at the tuned beacon and the course
// needle at the set course, and the card grows with the window's height; on
// the desktop and outside cargo flights nothing of the dial shows. Then the
// check list put away for the status panel, and the throttle slider.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/trigonometric.hpp>
#include <string>

#include "flight_game_fixture.h"
#include "game/data/game_manager.h"
#include "game/gplay/scene/Scn_Scene.h"
#include "game/plane/model/flight_state.h"
#include "game/plane/parts/ADFUI.h"
#include "game/plane/parts/plane_parts_util.h"
#include "orv/os.h"
#include "orv/scene3d/node3d.h"
#include "orv/ui/controls.h"
#include "orv/ui/node2d.h"
#include "orv/ui/range.h"

namespace {

using namespace orvanta;

// The angle in -180..180 degrees.
double wrapped(double deg) {
    double a = std::fmod(deg, 360.0);
    if (a > 180.0) a -= 360.0;
    if (a <= -180.0) a += 360.0;
    return a;
}

constexpr const char* kColumn = "HUD/ContainerPOS/VBox/HBox/VBoxL/";

class PhoneHud : public flighttest::FlightTest {
protected:
    void SetUp() override {
        orv::register_engine_classes();
        orvtest::use_real_content();
        orv::OS::WindowHooks hooks;
        hooks.get_size = [this](int& w, int& h) {
            w = window_w;
            h = window_h;
        };
        orv::os().set_window_hooks(hooks);
    }
    void TearDown() override {
        orv::os().set_profile({});
        orv::os().set_window_hooks({});
    }
    // Boots on that device and opens a flight of that mode in the A319.
    void open_on(const orv::PlatformProfile& device, const std::string& mode) {
        gm = flighttest::boot_game_for_flights(tree, gui, user, 20240302, {}, device);
        ASSERT_NE(gm, nullptr);
        gm->run_route_generator();
        ASSERT_NE(fly(mode), nullptr);
        plane = scn->player_node();
        ASSERT_NE(plane, nullptr);
        ui.frames(3);
    }
    void open_phone(const std::string& mode) { open_on({orv::Platform::Android, 420, {}, true}, mode); }
    orv::Node2D* part(const std::string& path) const {
        return dynamic_cast<orv::Node2D*>(scn->get_node(std::string(kColumn) + "adf_ui/" + path));
    }
    bool shown(const std::string& path) const {
        auto* c = dynamic_cast<orv::CanvasItem*>(scn->get_node(std::string(kColumn) + path));
        return c && c->is_visible_in_tree();
    }
    // Turns the plane to face that heading and lets a frame run.
    void face(double hdg) {
        glm::vec3 r = plane->rotation();
        r.y = static_cast<float>(glm::radians(180.0 - hdg));
        plane->set_rotation(r);
        ui.frames();
    }

    int window_w = 2400, window_h = 1080;
    orv::Node3D* plane = nullptr;
};

TEST_F(PhoneHud, OnAPhoneInACargoFlightTheCardAndNeedlesReadTheFlight) {
    open_phone("cargo");
    ASSERT_TRUE(gm->mobile && gm->cargo);
    ASSERT_TRUE(shown("adf_ui")) << "the dial takes the check list's place";
    EXPECT_FALSE(shown("CheckList"));
    EXPECT_FALSE(shown("adf_hint")) << "the beacon hint is for training";
    orv::Node2D* base = part("base");
    orv::Node2D* pointer = part("base/pointer");
    orv::Node2D* course = part("base/course");
    ASSERT_TRUE(base && pointer && course);

    // A beacon tuned 5 units from the plane in each direction of the compass,
    // with the plane facing each heading: the needle on the turning card
    // shows the beacon's bearing less the heading (straight up: dead ahead).
    gm->adf = scn->world_node()->handle();
    struct Case {
        double hdg;
        glm::vec2 offset;  // world (x, z): north is -z, east +x
        double bearing;
    };
    const Case cases[] = {
        {0, {0, -5}, 0}, {90, {5, 0}, 90}, {90, {0, 5}, 180}, {200, {-5, 0}, 270}, {315, {5, 0}, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "heading " << c.hdg << ", beacon at " << c.bearing);
        const glm::vec3 at = plane->position();
        gm->adfPosition = {at.x + c.offset.x, at.z + c.offset.y};
        face(c.hdg);
        FlightState* s = parts::flight_state_of(plane);
        ASSERT_NE(s, nullptr);
        EXPECT_NEAR(wrapped(s->hdg - c.hdg), 0.0, 1.0) << "the plane flies that heading";
        EXPECT_NEAR(wrapped(base->rotation_degrees + s->hdg), 0.0, 0.01) << "the card turns by the heading";
        EXPECT_NEAR(wrapped(pointer->rotation_degrees - c.bearing), 0.0, 1.0) << "the needle on the card";
        EXPECT_NEAR(wrapped(base->rotation_degrees + pointer->rotation_degrees - (c.bearing - c.hdg)), 0.0,
                    1.0)
            << "the needle on the screen";
    }

    // The course needle stands at the set course on the card.
    for (const char* set : {"135", "20", "300"}) {
        gm->setCourse = set;
        ui.frames();
        EXPECT_NEAR(wrapped(course->rotation_degrees - std::atof(set)), 0.0, 0.01) << set;
    }

    // Failed avionics: both needles fall to the card's zero.
    if (FlightState* s = parts::flight_state_of(plane)) s->avionicsFail = true;
    ui.frames();
    EXPECT_EQ(pointer->rotation_degrees, 0.0f);
    EXPECT_EQ(course->rotation_degrees, 0.0f);
}

TEST_F(PhoneHud, TheCardGrowsWithTheWindowHeightAndTheFrameHoldsIt) {
    window_w = 2400;
    window_h = 1080;
    open_phone("cargo");
    orv::Node2D* base = part("base");
    orv::Node2D* glass = part("glass");
    auto* dial = dynamic_cast<ADFUI*>(scn->get_node(std::string(kColumn) + "adf_ui"));
    ASSERT_TRUE(base && glass && dial);
    for (glm::ivec2 size : {glm::ivec2{2400, 1080}, glm::ivec2{1280, 720}, glm::ivec2{2560, 1440}}) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        window_w = size.x;
        window_h = size.y;
        ui.frames();
        const float expected = 1.2f * static_cast<float>(size.y) / 1080.0f;
        EXPECT_FLOAT_EQ(base->scale.x, expected);
        EXPECT_FLOAT_EQ(base->scale.y, expected);
        EXPECT_FLOAT_EQ(glass->scale.x, expected) << "the glass stays over the card";
        if (auto* card = dynamic_cast<orv::Sprite2D*>(base); card && card->texture()) {
            const float card_h = static_cast<float>(card->texture()->height()) * expected;
            EXPECT_GE(dial->min_size().y, card_h) << "the frame holds the whole card";
            EXPECT_NEAR(base->position.y, dial->min_size().y / 2.0f, 0.5f)
                << "the card in the frame's middle";
        }
    }
}

class DesktopDial : public PhoneHud, public ::testing::WithParamInterface<const char*> {};

TEST_P(DesktopDial, NothingOfTheDialShows) {
    const std::string mode = GetParam();
    open_on({}, mode);
    ASSERT_FALSE(gm->mobile);
    EXPECT_FALSE(shown("adf_ui"));
    EXPECT_FALSE(shown("adf_ui/base"));
    EXPECT_EQ(shown("adf_hint"), mode == "training") << "the beacon hint shows in training only";
}

INSTANTIATE_TEST_SUITE_P(Modes, DesktopDial, ::testing::Values("cargo", "free", "route", "training"));

TEST_F(PhoneHud, OutsideCargoFlightsTheDialFreesItself) {
    open_phone("route");
    EXPECT_EQ(scn->get_node(std::string(kColumn) + "adf_ui"), nullptr);
    EXPECT_TRUE(shown("CheckList")) << "a route flight keeps its check list on a phone";
}

}  // namespace

namespace {

// The check list put away on a phone leaves its room in the column to the
// status panel (which would otherwise slide down into the button pad), and
// comes back in its place; on the desktop it only fades.
struct ListCase {
    bool phone;
    bool list_after_first_press;
};

class ListButton : public PhoneHud, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ListButton, PutAwayAndBack) {
    const ListCase c = GetParam();
    if (c.phone)
        open_phone("route");
    else
        open_on({}, "route");
    auto* button = dynamic_cast<orv::Button*>(scn->get_node("CanvasTop/UIControl/TopBar/hud_btn"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(shown("CheckList"));
    const bool screen_at_start = shown("Screen");
    if (c.phone) {
        EXPECT_FALSE(screen_at_start) << "a phone's route flight starts with the list only";
    }
    button->pressed.emit();
    ui.frames();
    EXPECT_EQ(shown("CheckList"), c.list_after_first_press);
    if (c.phone) {
        EXPECT_TRUE(shown("Screen")) << "the status panel in the list's place";
    }
    button->pressed.emit();
    ui.frames();
    EXPECT_TRUE(shown("CheckList"));
    EXPECT_EQ(shown("Screen"), screen_at_start);
}

INSTANTIATE_TEST_SUITE_P(Devices, ListButton, ::testing::Values(ListCase{true, false}, ListCase{false, true}),
                         [](const auto& info) {
                             return std::string(info.param.phone ? "Phone" : "Desktop");
                         });

// A free flight fades the list out at set-up: on a phone the status panel
// then stands at the top of the column.
TEST_F(PhoneHud, OnAPhoneAFreeFlightsStatusPanelStandsAtTheTop) {
    open_phone("free");
    EXPECT_FALSE(shown("CheckList"));
    auto* screen = dynamic_cast<orv::Control*>(scn->get_node(std::string(kColumn) + "Screen"));
    auto* column = dynamic_cast<orv::Control*>(scn->get_node(std::string(kColumn)));
    ASSERT_TRUE(screen && column && screen->is_visible_in_tree());
    EXPECT_NEAR(screen->global_position().y, column->global_position().y, 1.0f);
}

}  // namespace

namespace {

// The phone's throttle slider: a press on its track sets the plane's
// throttle there.
TEST_F(PhoneHud, OnAPhoneTheThrottleSliderSetsTheThrottle) {
    open_phone("route");
    auto* slider = dynamic_cast<orv::HSlider*>(scn->get_node("ControlsUI/Panel-SK2/pushSlider"));
    FlightState* s = parts::flight_state_of(plane);
    ASSERT_TRUE(slider && s && slider->is_visible_in_tree());
    const orv::Rect r = slider->global_rect();
    for (float at : {0.75f, 0.25f}) {
        ui.click_at(r.pos.x + r.size.x * at, r.pos.y + r.size.y / 2.0f);
        ui.frames();
        EXPECT_NEAR(s->push, slider->value(), 1e-6);
        EXPECT_NEAR(s->push, at, 0.1) << "the throttle where the finger pressed";
    }
}

}  // namespace
