// The flight HUD of a phone drawn offscreen at a phone's 2400 x 1080, with a
// notch on the left: a route flight and a cargo flight. The pictures are
// written to the build folder (phone-hud-screens/) for a look; the test
// checks that no text or button sits under the notch, that the HUD's panels
// do not overlap, and that the cargo flight's beacon dial is drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "flight_game_fixture.h"
#include "game/data/game_manager.h"
#include "game/gplay/scene/Scn_Scene.h"
#include "game/gplay/scene/flight_scene_launch.h"
#include "image_checks.h"
#include "offscreen_game.h"
#include "orv/os.h"
#include "orv/scene3d/node3d.h"
#include "orv/translation.h"
#include "orv/ui/controls.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// The phone profile for one test; the desktop again afterwards.
struct PhoneProfile {
    explicit PhoneProfile(orv::SafeArea safe) {
        orv::os().set_profile({orv::Platform::Android, 420, safe, true});
    }
    ~PhoneProfile() { orv::os().set_profile({}); }
};

orvanta::Scn_Scene* open_flight(orv::Engine& engine, orvanta::GameManager& gm, const std::string& mode) {
    orvanta::FlightLaunch l;
    l.map = "Scena_SEA";
    l.mode = mode;
    l.plane = "A319";
    l.route = 1;
    if (!orvanta::prepare_flight(gm, l, nullptr)) return nullptr;
    if (!engine.tree().change_scene_now(orvanta::flight_scene_path(l.map))) return nullptr;
    return dynamic_cast<orvanta::Scn_Scene*>(engine.tree().current_scene());
}

constexpr int kNotch = 96;  // window pixels

// Every text and button that shows under the node.
void texts_and_buttons(orv::Node* n, std::vector<orv::Control*>& out) {
    if (!n) return;
    auto* item = dynamic_cast<orv::CanvasItem*>(n);
    if (item && !item->is_visible_in_tree()) return;
    if (item && item->global_modulate().a <= 0.0f) return;
    if (dynamic_cast<orv::Label*>(n) || dynamic_cast<orv::Button*>(n))
        if (auto* c = dynamic_cast<orv::Control*>(n); c && c->size().x > 1.0f) out.push_back(c);
    for (const auto& child : n->children()) texts_and_buttons(child.get(), out);
}

// The panels of the HUD that show, by name.
std::vector<std::pair<std::string, orv::Rect>> shown_panels(orv::Node* scene) {
    std::vector<std::pair<std::string, orv::Rect>> out;
    for (const char* path :
         {"HUD/ContainerPOS/VBox/HBox/VBoxL/CheckList", "HUD/ContainerPOS/VBox/HBox/VBoxL/Screen",
          "HUD/ContainerPOS/VBox/HBox/VBoxL/adf_ui", "HUD/ContainerPOS/VBox/HBox/VBoxCenter/MSSGPanel/Frame",
          "HUD/ContainerPOS/VBox/HBox/VBoxCenter/InfoCargo/Frame", "HUD/ContainerPOS/VBox/HBox/VBoxR/Crew",
          "CanvasTop/UIControl/TopBar", "ControlsUI/SK_btn", "ControlsUI/Panel-SK", "ControlsUI/Panel-SK2"}) {
        auto* c = dynamic_cast<orv::Control*>(scene->get_node(path));
        if (c && c->is_visible_in_tree() && c->global_modulate().a > 0.0f)
            out.emplace_back(path, c->global_rect());
    }
    return out;
}

bool overlap(const orv::Rect& a, const orv::Rect& b) {
    return a.pos.x < b.pos.x + b.size.x && b.pos.x < a.pos.x + a.size.x && a.pos.y < b.pos.y + b.size.y &&
           b.pos.y < a.pos.y + a.size.y;
}

TEST(PhoneHudScreenshot, RouteAndCargoFlights) {
    PhoneProfile phone({kNotch, 0, 2400 - kNotch, 1080});
    orvtest::TempDir user;
    orvtest::use_real_content();
    auto engine = orvtest::offscreen_game(user.str(), 2400, 1080);
    ASSERT_NE(engine, nullptr);
    if (!engine->renders()) GTEST_SKIP() << "no offscreen GL on this machine";
    auto* gm = orvtest::game_manager(*engine);
    ASSERT_TRUE(gm->mobile);
    orv::TranslationServer::get().set_locale("en");
    flighttest::seed_chances(*gm, 20240302);
    gm->load_game();
    gm->run_route_generator();
    const fs::path out = fs::path(ORV_TEST_BINARY_DIR) / "phone-hud-screens";
    fs::create_directories(out);
    // Each flight, and the route flight with its check list put away for the status panel.
    struct Case {
        const char* mode;
        bool list_away;
        const char* picture;
    };
    for (const Case& c : {Case{"route", false, "route"}, Case{"route", true, "route_status"},
                          Case{"free", false, "free"}, Case{"cargo", false, "cargo"}}) {
        const std::string mode = c.mode;
        SCOPED_TRACE(c.picture);
        gm->cargoPrize = 31234;
        orvanta::Scn_Scene* scn = open_flight(*engine, *gm, mode);
        ASSERT_NE(scn, nullptr);
        engine->step(150);
        if (c.list_away) {
            auto* list_button =
                dynamic_cast<orv::Button*>(scn->get_node("CanvasTop/UIControl/TopBar/hud_btn"));
            ASSERT_NE(list_button, nullptr);
            list_button->pressed.emit();
            engine->step(2);
        }
        const orv::Image shot = engine->capture();
        ASSERT_FALSE(shot.empty());
        EXPECT_TRUE(shot.save_png((out / (std::string(c.picture) + ".png")).string()));

        // Nothing to read or press under the notch.
        const float notch = kNotch * orv::kDesignWidth / 2400.0f;
        std::vector<orv::Control*> controls;
        texts_and_buttons(scn, controls);
        EXPECT_GT(controls.size(), 20u);
        for (orv::Control* c : controls) EXPECT_GE(c->global_position().x, notch) << c->path();
        // The panels leave each other room.
        const auto panels = shown_panels(scn);
        for (size_t i = 0; i < panels.size(); ++i)
            for (size_t j = i + 1; j < panels.size(); ++j)
                EXPECT_FALSE(overlap(panels[i].second, panels[j].second))
                    << panels[i].first << " and " << panels[j].first;

        // The cargo flight's dial: its card's light ticks and letters drawn in the frame.
        auto* dial = dynamic_cast<orv::Control*>(scn->get_node("HUD/ContainerPOS/VBox/HBox/VBoxL/adf_ui"));
        if (mode == "cargo") {
            ASSERT_NE(dial, nullptr);
            const orv::Rect r = dial->global_rect();
            const float sx = shot.width() / orv::kDesignWidth, sy = shot.height() / orv::kDesignHeight;
            const size_t sand = orvtest::pixels_near(
                shot, orv::Color::from_hex("#ebdbb2"), static_cast<int>(r.pos.x * sx),
                static_cast<int>(r.pos.y * sy), static_cast<int>((r.pos.x + r.size.x) * sx),
                static_cast<int>((r.pos.y + r.size.y) * sy));
            EXPECT_GT(sand, 2000u) << "the card's marks and the aircraft symbol";
            // A beacon tuned to the north-east and a course set: the needles for a look.
            if (orv::Node3D* plane = scn->player_node()) {
                gm->adf = scn->world_node()->handle();
                gm->adfPosition = {plane->position().x + 300.0f, plane->position().z - 300.0f};
                gm->setCourse = "120";
                engine->step(5);
                EXPECT_TRUE(engine->capture().save_png((out / "cargo_tuned.png").string()));
            }
        } else {
            EXPECT_EQ(dial, nullptr) << "only cargo flights keep the dial";
        }
    }
}

}  // namespace
