// The briefing drawn offscreen: the airliner preview in its livery behind the
// heading, crew, route texts and navigation panel while the passports
// parade, and the map page with the flown map, its route and airports, its
// notebook, cabin chart and expected figures. The pictures are written to the build folder
// (preflight-screens/*.png) for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/boot.h"
#include "game/data/game_manager.h"
#include "game/register_game.h"
#include "game/screens/Scn_PreFlight.h"
#include "game/screens/rules/preflight_paths.h"
#include "game/text/rules/palette.h"
#include "image_checks.h"
#include "orv/content.h"
#include "orv/engine.h"
#include "orv/os.h"
#include "orv/render/color.h"
#include "orv/resource.h"
#include "orv/translation.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

TEST(PreflightScreenshot, BriefingAndMapPageDraw) {
    orvtest::use_real_content();
    orv::resources().clear();
    orvtest::TempDir dir;
    orv::os().set_user_data_dir(dir.str());
    orv::EngineConfig cfg;
    cfg.backend = orv::EngineConfig::Backend::Headless;
    cfg.width = 1280;
    cfg.height = 720;
    orv::Engine engine(cfg);
    ASSERT_TRUE(engine.init(orv::executable_path()));
    if (!engine.renders()) GTEST_SKIP() << "no offscreen GL on this machine";
    orvanta::boot_game(engine.tree());
    orvanta::register_game_classes();
    auto* gm = static_cast<orvanta::GameManager*>(engine.tree().global("GameManager"));
    gm->reset_data();
    gm->rng.seed(7);
    gm->run_route_generator();
    orv::TranslationServer::get().set_locale("en");

    int route = -1;
    for (size_t i = 0; i < gm->routes().size() && route < 0; ++i)
        if (gm->routes()[i].MAP == "Scena_SEA") route = static_cast<int>(i);
    ASSERT_GE(route, 0);
    orv::Value& d = gm->data;
    d["company_ID"] = 2;
    d["planes_owned"] = orv::Value::array({8});
    d["prefix"] = orv::Value::array({"PR-ORV"});
    d["planes_condition"] = orv::Value::array({96.0});
    d["planes_conditionAV"] = orv::Value::array({91.0});
    d["planes_conditionHD"] = orv::Value::array({88.0});
    d["pilots"] = orv::Value::array({"1/2/7/1/3/5/80/70/75/male"});
    d["copilots"] = orv::Value::array({"2/1/12/0/6/2/60/72/64/"});
    d["stewards"] = orv::Value::array({"3/3/30/2/9/8/70/55/81/"});
    d["stewardesses"] = orv::Value::array({"5/2/4/0/1/11/77/88/69/"});
    d["ticket_price"] = 800;
    gm->fleetList = {0};
    gm->fleetRoutes = {route};
    gm->playerinFleet = 0;
    gm->arrayIDX = 0;
    gm->plane_selected = 8;
    gm->route_selected = route;
    gm->map_selected = "Scena_SEA";
    gm->freeFlightMode = false;

    auto& tree = engine.tree();
    ASSERT_TRUE(tree.change_scene_now(orvanta::preflight_paths::kPreFlight));
    auto* screen = dynamic_cast<orvanta::Scn_PreFlight*>(tree.current_scene());
    ASSERT_NE(screen, nullptr);
    const fs::path out = fs::path(ORV_TEST_BINARY_DIR) / "preflight-screens";
    fs::create_directories(out);
    const orvanta::Palette pal = orvanta::Palette::from_game_manager();
    // The window is 1280 x 720: two thirds of the 1920 x 1080 layout.
    auto px = [](int design) { return design * 2 / 3; };

    engine.step(60 * 4 + 20);  // past 4 s: the passports are parading
    ASSERT_GT(gm->ris, 0);
    orv::Image img = engine.capture();
    ASSERT_FALSE(img.empty());
    EXPECT_TRUE(img.save_png((out / "PreFlight_boarding.png").string()));
    // The passport panel's frame and title in the title colour.
    EXPECT_GT(orvtest::pixels_near(img, pal.textVibe, px(40), px(300), px(600), px(550)), 300u);
    // The airliner stands in the middle of the view: its pixels differ from the empty scene's.
    const orv::Rgba8 sky = orv::Color::to_rgba8(orvanta::hex_color("#5d6b70"));
    size_t plane = 0;
    for (int y = px(460); y < px(760); ++y)
        for (int x = px(700); x < px(1300); ++x) {
            const orv::Rgba8 p = img.pixel(x, y);
            if (std::abs(p.r - sky.r) + std::abs(p.g - sky.g) + std::abs(p.b - sky.b) > 60) ++plane;
        }
    EXPECT_GT(plane, 2000u);

    screen->_on_btn_priorRoute_button_up();
    engine.step(60 * 8);  // the expected figures type out
    img = engine.capture();
    EXPECT_TRUE(img.save_png((out / "PreFlight_map.png").string()));
    // The notebook's occupancy value in the detail colour (thin glyph strokes blend with the panel).
    EXPECT_GT(orvtest::pixels_near(img, pal.textDtl, px(400), px(690), px(600), px(744), 48), 30u);
    // The map fills its frame with the whole picture: land and sea, no empty panel in its middle.
    const int x0 = px(656), y0 = px(202), x1 = px(1264), y1 = px(686);
    const orv::Rgba8 panel = orv::Color::to_rgba8(orvanta::hex_color("#32302f"));
    size_t drawn = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = px(720); x < px(1200); ++x) {
            const orv::Rgba8 p = img.pixel(x, y);
            if (std::abs(p.r - panel.r) + std::abs(p.g - panel.g) + std::abs(p.b - panel.b) > 40) ++drawn;
        }
    EXPECT_GT(drawn, static_cast<size_t>((px(1200) - px(720)) * (y1 - y0)) * 9 / 10);
    // The route line with its waypoint markers, and the airports' labels.
    EXPECT_GT(orvtest::pixels_near(img, orv::Color::from_hex("#d9ff00"), x0, y0, x1, y1, 40), 150u);
    EXPECT_GT(orvtest::pixels_near(img, orv::Color::from_hex("#ebdbb2"), x0, y0, x1, y1, 32), 150u);
}

}  // namespace
