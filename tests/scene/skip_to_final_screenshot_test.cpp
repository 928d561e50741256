// Skip to final drawn offscreen in a real route flight: the offer at the
// fifth point from the end, then the plane on the destination's final
// approach once the panel's animation has run. The pictures are written to
// the build folder (skip-screens/) for a look; the test checks the panel's
// frame is drawn while offered and gone after the skip, the view clear again.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "flight_game_fixture.h"
#include "game/data/game_manager.h"
#include "game/gplay/route/SkipToFinal.h"
#include "game/gplay/scene/Scn_Scene.h"
#include "game/gplay/scene/flight_scene_launch.h"
#include "game/plane/parts/FS.h"
#include "image_checks.h"
#include "offscreen_game.h"
#include "orv/input.h"
#include "orv/render/color.h"
#include "orv/translation.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// Pixels of a picture's area near a colour given as hex.
size_t pixels_near(const orv::Image& img, const char* hex, orv::Rect area) {
    return orvtest::pixels_near(img, orv::Color::from_hex(hex), int(area.left()), int(area.top()),
                                int(area.right()), int(area.bottom()), 16);
}

TEST(SkipToFinalScreenshot, TheOfferThenThePlaneOnFinal) {
    orvtest::TempDir user;
    orvtest::use_real_content();
    auto engine = orvtest::offscreen_game(user.str(), 1280, 720);
    ASSERT_NE(engine, nullptr);
    if (!engine->renders()) GTEST_SKIP() << "no offscreen GL on this machine";
    auto& tree = engine->tree();
    auto* gm = orvtest::game_manager(*engine);
    orv::TranslationServer::get().set_locale("en");
    // Day weather from a fixed seed: a dark night sky would match the box's colour.
    flighttest::seed_chances(*gm, 20240302);
    gm->load_game();
    gm->run_route_generator();
    int pick = -1;
    for (size_t i = 1; i < gm->routes().size() && pick < 0; ++i)
        if (gm->routes()[i].MAP == "Scena_SEA" && gm->routes()[i].WAYPOINTS.size() >= 6)
            pick = static_cast<int>(i);
    ASSERT_GE(pick, 0);
    orvanta::FlightLaunch l;
    l.map = "Scena_SEA";
    l.mode = "route";
    l.plane = "A319";
    l.route = pick;
    ASSERT_TRUE(orvanta::prepare_flight(*gm, l, nullptr));
    ASSERT_TRUE(tree.change_scene_now(orvanta::flight_scene_path(l.map)));
    auto* scn = dynamic_cast<orvanta::Scn_Scene*>(tree.current_scene());
    ASSERT_NE(scn, nullptr);
    auto* plane = dynamic_cast<orvanta::FS*>(scn->player_node());
    auto* panel = dynamic_cast<orvanta::SkipToFinal*>(scn->get_node("CanvasTop/SkipToFinal"));
    ASSERT_TRUE(plane && panel);
    engine->step(120);  // the curtain lifts
    // Into the fifth point from the end, flying level over it.
    const orvanta::Route& r = *gm->_dataRoutes.at(gm->route_selected);
    orv::Transform3D t = plane->transform();
    t.origin = glm::vec3(r.WAYPOINTS[r.WAYPOINTS.size() - 5]);
    plane->set_transform(t);
    engine->step(60);
    ASSERT_TRUE(panel->visible());
    const fs::path out = fs::path(ORV_TEST_BINARY_DIR) / "skip-screens";
    fs::create_directories(out);
    const orv::Image offer = engine->capture();
    ASSERT_FALSE(offer.empty());
    EXPECT_TRUE(offer.save_png((out / "offer.png").string()));
    auto* box = dynamic_cast<orv::Control*>(panel->find_node("Box"));
    ASSERT_NE(box, nullptr);
    const float sx = offer.width() / 1920.0f, sy = offer.height() / 1080.0f;
    const orv::Rect b = box->global_rect();
    const orv::Rect area({b.pos.x * sx, b.pos.y * sy}, {b.size.x * sx, b.size.y * sy});
    EXPECT_GT(pixels_near(offer, "#32302f", area), static_cast<size_t>(area.size.x * area.size.y / 3))
        << "the offer's box";

    panel->skip_pressed();
    for (int i = 0; i < 600 && panel->visible(); ++i) engine->step(1);
    ASSERT_TRUE(panel->skipped);
    EXPECT_FALSE(panel->visible());
    engine->step(10);
    // The co-pilot's distance call may open the message box where the offer
    // stood (it comes when its check next runs): it is no part of the offer.
    if (orv::Node* hud = scn->get_node("HUD"))
        if (auto* message = dynamic_cast<orv::CanvasItem*>(hud->find_node("MSSGPanel"))) message->hide();
    engine->step(1);
    const orv::Image final_shot = engine->capture();
    EXPECT_TRUE(final_shot.save_png((out / "on_final.png").string()));
    EXPECT_LT(pixels_near(final_shot, "#32302f", area), static_cast<size_t>(area.size.x * area.size.y / 10))
        << "the box is gone";
    EXPECT_LT(pixels_near(final_shot, "#1d2021", {{0, 0}, {static_cast<float>(final_shot.width()), 40.0f}}),
              static_cast<size_t>(final_shot.width()) * 40)
        << "the curtain has lifted";
}

}  // namespace
