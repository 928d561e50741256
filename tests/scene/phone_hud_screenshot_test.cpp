// The flight HUD of a phone drawn offscreen at a phone's 2400 x 1080, with a
// notch on the left: a route flight and a cargo flight. The pictures are
// written to the build folder (phone-hud-screens/) for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "flight_game_fixture.h"
#include "game/data/game_manager.h"
#include "game/gplay/scene/Scn_Scene.h"
#include "game/gplay/scene/flight_scene_launch.h"
#include "offscreen_game.h"
#include "orv/os.h"
#include "orv/translation.h"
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

TEST(PhoneHudScreenshot, RouteAndCargoFlights) {
    PhoneProfile phone({96, 0, 2304, 1080});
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
    for (const char* mode : {"route", "cargo"}) {
        SCOPED_TRACE(mode);
        gm->cargoPrize = 31234;
        ASSERT_NE(open_flight(*engine, *gm, mode), nullptr);
        engine->step(150);
        const orv::Image shot = engine->capture();
        ASSERT_FALSE(shot.empty());
        EXPECT_TRUE(shot.save_png((out / (std::string(mode) + ".png")).string()));
    }
}

}  // namespace
