// The older co-pilot, the older waypoint trigger, the older font scaler and
// the flap experiment in a headless tree, where they differ from the live
// parts: the co-pilot fetches the destination's approach point where the
// live worlds keep it, pitches along the slope of a north-south leg, writes
// the attitude and keeps a short trace; the trigger answers only the player's
// plane, in every mode and on every entry, with no approach steps; the font
// scaler's one factor at 960x540 and 2400x1080, never compounding and never
// below 1 px; the flap swings to -80 degrees.
#include <gtest/gtest.h>

#include <cmath>

#include "flight_game_fixture.h"
#include "game/bkp/CoPilotBKP.h"
#include "game/bkp/WP_BKP.h"
#include "game/data/game_manager.h"
#include "game/gplay/route/rules/waypoint_rules.h"
#include "game/gplay/scene/Scn_Scene.h"
#include "game/gplay/scene/flight_scene_launch.h"
#include "game/managers/AnimManager.h"
#include "game/plane/parts/FS.h"
#include "game/text/adjustFontsBKP.h"
#include "game/text/rules/font_choice.h"
#include "orv/class_db.h"
#include "orv/input.h"
#include "orv/physics/kinematic_body_3d.h"
#include "orv/ui/controls.h"
#include "orv/ui/theme.h"
#include "text_fixture.h"
#include "ui_driver.h"

namespace {

using namespace orvanta;

// Shared rig for the older parts: a booted game in a headless tree, plus a temporary content root
// where a test can write its own scenes. Members are destroyed in reverse order, so the input
// driver and the gui go before the tree they refer to, and the temporary directories outlive all
// three.
class OlderFlightParts : public ::testing::Test {
protected:
    void SetUp() override {
        orv::register_engine_classes();
        orv::content().set_roots(
            {stand_ins.str(), std::string(ORV_TEST_CONTENT_GEN), orvtest::source_content_dir()});
        gm = flighttest::boot_game_for_flights(tree, gui, user);
        ASSERT_NE(gm, nullptr);
    }
    // Script substitutes sit in the process-wide ClassDB, not in the fixture's tree, so without
    // this they would still apply in the next test.
    void TearDown() override { orv::ClassDB::get().clear_script_substitutes(); }

    // GameManager set up for a route flight on Scena_SEA; the route flown.
    const Route* prepare_route() {
        // The routes have to exist before the launch is prepared, and route_selected is read only
        // after that. The checks here are EXPECTs because ASSERT needs a function returning void.
        gm->run_route_generator();
        FlightLaunch launch;
        launch.mode = "route";
        std::string error;
        EXPECT_TRUE(prepare_flight(*gm, launch, &error)) << error;
        return gm->_dataRoutes.at(gm->route_selected);
    }
    // Counts physics ticks rather than frames, since a frame need not run exactly one tick. The
    // guard caps the frames at 4n + 10, so 14 for a single tick, and a stalled clock ends the loop
    // instead of hanging the test.
    void ticks(uint64_t n) {
        const uint64_t end = tree.clock().physics_ticks + n;
        for (uint64_t guard = 0; tree.clock().physics_ticks < end && guard < 4 * n + 10; ++guard)
            ui.frames(1);
    }

    orvtest::TempDir stand_ins, user;
    orv::SceneTree tree;
    orv::Gui gui{tree};
    orvtest::UiDriver ui{tree};
    GameManager* gm = nullptr;
};

// --- the older co-pilot ----------------------------------------------------------------------

class OlderCoPilotRig : public OlderFlightParts {
protected:
    // A world with its Terrain 10 units up, the destination with its outer
    // approach point (when `with_wp3`) and the plane carrying the older co-pilot.
    void open_rig(bool with_wp3 = true) {
        // The route comes first because its END becomes the name of the destination node in the
        // scene text below.
        route = prepare_route();
        ASSERT_NE(route, nullptr);
        // The fragment starts with a comma because it continues the destination's own object,
        // whose closing brace follows in the scene text. When left empty, the destination is a
        // node without children.
        const std::string wp3 = with_wp3
                                    ? R"(, "children": [{"name": "AI_RWY", "type": "Node3D", "children": [
                {"name": "landing", "type": "Node3D", "props": {"position": [0, 2, 0]}, "children": [
                  {"name": "WP3", "type": "Node3D", "props": {"position": [40, 8, -600]}}]}]}])"
                                    : "";
        // World stands at (5, 0, 5) on purpose for the checks: a target taken in global instead of
        // World coordinates comes out 5 units off in x and z. The plane at 110 is 100 above
        // Terrain at 10.
        stand_ins.write("Scenes/Test/OldCoPilotRig.scene.json", R"({"name": "Rig", "type": "Node3D",
          "children": [{"name": "World", "type": "Node3D", "props": {"position": [5, 0, 5]}, "children": [
            {"name": "Terrain", "type": "Node3D", "props": {"position": [0, 10, 0]}},
            {"name": ")" + route->END + R"(", "type": "Node3D", "props": {"position": [100, 0, 0]})" +
                                                                    wp3 + R"(},
            {"name": "player", "type": "Node3D", "props": {"position": [0, 110, 0]}, "children": [
              {"name": "CoPilot", "type": "Node3D", "script": "CoPilotBKP"}]}]}]})");
        // The tests write different scenes under this one path, so anything cached from an earlier
        // load is dropped before opening it.
        orv::resources().clear();
        ASSERT_TRUE(tree.change_scene_now("Scenes/Test/OldCoPilotRig"));
        plane = dynamic_cast<orv::Node3D*>(tree.current_scene()->find_node("player"));
        copilot = dynamic_cast<CoPilotBKP*>(tree.current_scene()->find_node("CoPilot"));
        ASSERT_TRUE(plane && copilot);
        // Each test starts with the co-pilot off and switches it on itself, after placing the
        // plane and the target.
        gm->CoPilot_Mode = false;
        gm->finalLeg = false;
    }
    const Route* route = nullptr;
    orv::Node3D* plane = nullptr;
    CoPilotBKP* copilot = nullptr;
};

TEST_F(OlderCoPilotRig, OffItFollowsThePlaneSoSwitchingOnDoesNotJerk) {
    open_rig();
    // Three different angles, so a mix-up of axes would show.
    plane->set_rotation_degrees({4, 150, -12});
    ticks(3);
    EXPECT_NEAR(copilot->rotX, 4, 1e-4);
    EXPECT_NEAR(copilot->ry, 150, 1e-4);
    EXPECT_NEAR(copilot->steer.rotY, 150, 1e-4);
    EXPECT_NEAR(copilot->rotZ, -12, 1e-4);
    EXPECT_TRUE(copilot->canCall) << "nothing fetched while off";
    gm->CoPilot_Mode = true;
    ticks(1);
    // The first three checks compare the plane with its attitude before the switch, leaving room
    // for one tick of steering. The last three compare it with what the co-pilot holds now, hence
    // the much tighter tolerance.
    const glm::vec3 r = plane->rotation_degrees();
    EXPECT_NEAR(r.x, 4, 0.1);
    EXPECT_NEAR(r.y, 150, 0.1);
    EXPECT_NEAR(r.z, -12, 0.6);
    EXPECT_NEAR(r.x, copilot->rotX, 1e-3) << "the attitude it commands is the plane's";
    EXPECT_NEAR(r.y, copilot->steer.rotY, 1e-3);
    EXPECT_NEAR(r.z, copilot->rotZ, 1e-3);
}

TEST_F(OlderCoPilotRig, TheFirstActiveTickAimsAtTheApproachPointWhereTheLiveWorldsKeepIt) {
    open_rig();
    // Marker values that the fetch has to overwrite.
    gm->nextWP = {1, 2};
    gm->nextWP_Alt = 999;
    gm->CoPilot_Mode = true;
    ticks(1);
    EXPECT_FALSE(copilot->canCall);
    // WP3 at END (100, 0, 0) + landing (0, 2, 0) + (40, 8, -600), in the world's own coordinates.
    EXPECT_NEAR(gm->nextWP.x, 140, 1e-3);
    // nextWP is a vec2, so its y holds the point's z. The altitude is the summed height, 0 + 2 + 8
    // = 10 units, at 25 per unit, giving 250.
    EXPECT_NEAR(gm->nextWP.y, -600, 1e-3);
    EXPECT_NEAR(gm->nextWP_Alt, 10 * 25.0, 1e-3);
    // Once: a waypoint trigger's target afterwards stands.
    gm->nextWP = {7, 8};
    // Switching off and on again checks that the fetch is not armed a second time: canCall stays
    // false once the first active tick has used it.
    gm->CoPilot_Mode = false;
    ticks(1);
    gm->CoPilot_Mode = true;
    ticks(2);
    EXPECT_EQ(gm->nextWP, glm::vec2(7, 8));
}

TEST_F(OlderCoPilotRig, WithoutAnApproachPointItSaysSoAndKeepsTheTarget) {
    open_rig(/*with_wp3=*/false);
    gm->nextWP = {3, -900};
    gm->nextWP_Alt = 2000;
    // The capture has to be in place before the mode is switched on, as the message comes from the
    // ticks that follow.
    orvtest::LogCapture log;
    gm->CoPilot_Mode = true;
    ticks(2);
    EXPECT_TRUE(log.contains("no approach point"));
    EXPECT_EQ(gm->nextWP, glm::vec2(3, -900));
    EXPECT_DOUBLE_EQ(gm->nextWP_Alt, 2000);
}

TEST_F(OlderCoPilotRig, ANorthSouthLegPitchesAlongItsSlopeNotStraightUp) {
    open_rig();
    copilot->canCall = false;  // steering at the point given here
    plane->set_rotation_degrees({0, 180, 0});
    // The plane 100 units above Terrain (110 in the world), the point 3000 north and 50 units higher.
    const struct {
        glm::vec2 target;
        // The rise is 160 - 110 = 50 units over 3000, about 0.95 degrees, and a climb is negative
        // here. All three legs have the same length and rise, so the direction flown must not
        // change the angle.
        double expected;
    } legs[] = {{{0, -3000}, -std::atan(50.0 / 3000.0) * 180.0 / M_PI},
                {{0, 3000}, -std::atan(50.0 / 3000.0) * 180.0 / M_PI},
                {{3000, 0}, -std::atan(50.0 / 3000.0) * 180.0 / M_PI}};
    for (const auto& leg : legs) {
        gm->nextWP = leg.target;
        // Altitudes are kept at 25 per unit, so this is 160 units in the world, 50 above the
        // plane.
        gm->nextWP_Alt = 160 * 25.0;
        gm->CoPilot_Mode = true;
        ticks(1);
        EXPECT_NEAR(copilot->steer.angloAltToTarget, leg.expected, 1e-3)
            << leg.target.x << "," << leg.target.y;
        // On the first two legs the x difference is zero. A slope taken over x alone would divide
        // by zero and come out near -90, which this bound rules out.
        EXPECT_GT(copilot->steer.angloAltToTarget, -5.0);
    }
}

TEST_F(OlderCoPilotRig, TheTraceKeepsOnlyItsLastLines) {
    open_rig();
    gm->CoPilot_Mode = true;
    ticks(200);
    // Equality checks both ends: 200 ticks filled the trace, and the older lines were dropped.
    EXPECT_EQ(copilot->trace().size(), CoPilotBKP::kTraceLines);
    // Searching backwards from position 0 can match only at the start, so this is a starts-with
    // test.
    EXPECT_EQ(copilot->trace().back().rfind(" anguloALT: ", 0), 0u);
    const std::string text = copilot->get_property("trace").get<std::string>();
    EXPECT_LT(text.size(), 40 * CoPilotBKP::kTraceLines);
}

// --- the older waypoint trigger in a route flight --------------------------------------------

class OlderWaypointFlight : public OlderFlightParts {
protected:
    // Opens the route flight with the older scripts in place. The substitutes must be set before
    // the scene is opened, because that is when its nodes get their scripts; TearDown removes them
    // again.
    void fly() {
        ASSERT_TRUE(orv::ClassDB::get().set_script_substitute("WP", "WP_BKP"));
        ASSERT_TRUE(orv::ClassDB::get().set_script_substitute("CoPilot", "CoPilotBKP"));
        route = prepare_route();
        ASSERT_NE(route, nullptr);
        ASSERT_TRUE(tree.change_scene_now(flight_scene_path("Scena_SEA")));
        scn = dynamic_cast<Scn_Scene*>(tree.current_scene());
        ASSERT_NE(scn, nullptr);
        player = dynamic_cast<FS*>(scn->world_node()->find_child("player"));
        ASSERT_NE(player, nullptr);
    }
    // Finds a trigger by its number among World's direct children, or returns null. Numbers run
    // from 0 to N() - 1, matching the indices of WAYPOINTS.
    WP_BKP* waypoint(int n) const {
        for (const auto& c : scn->world_node()->children())
            if (auto* wp = dynamic_cast<WP_BKP*>(c.get()); wp && wp->wpNumber == n) return wp;
        return nullptr;
    }
    int N() const { return static_cast<int>(route->WAYPOINTS.size()); }
    const Route* route = nullptr;
    Scn_Scene* scn = nullptr;
    FS* player = nullptr;
};

TEST_F(OlderWaypointFlight, TheSwitchPutsTheOlderScriptsOnTheTriggersAndTheCoPilot) {
    fly();
    for (int n = 0; n < N(); ++n) EXPECT_NE(waypoint(n), nullptr) << n;
    EXPECT_NE(dynamic_cast<CoPilotBKP*>(player->find_child("CoPilot")), nullptr);
}

TEST_F(OlderWaypointFlight, OnlyThePlayersPlaneIsAnsweredButEveryEntryInEveryMode) {
    fly();
    WP_BKP* wp = waypoint(0);
    ASSERT_NE(wp, nullptr);
    // This body is not added to the tree. The tests call on_body_entered directly, so no flying or
    // physics overlap is needed to trigger an entry.
    orv::KinematicBody3D ai;
    ai.set_name("AI_A319_1");
    ai.add_to_group("AIPlanes");
    gm->nextWP = {9, 9};
    scn->wp_mssg = false;
    wp->on_body_entered(&ai);
    EXPECT_EQ(wp->calls, 0);
    EXPECT_FALSE(scn->wp_mssg);
    EXPECT_EQ(gm->nextWP, glm::vec2(9, 9));

    const glm::dvec3 p0 = route->WAYPOINTS[0], p1 = route->WAYPOINTS[1];
    const double bearing = compass_bearing({float(p0.x), float(p0.z)}, {float(p1.x), float(p1.z)});
    // Route mode comes twice to show that a repeated entry is answered too. The message flag and
    // the target are reset in each pass, so a result left from the pass before can't satisfy the
    // checks.
    for (bool free_flight : {false, false, true}) {
        SCOPED_TRACE(free_flight ? "free flight" : "route");
        gm->freeFlightMode = free_flight;
        scn->wp_mssg = false;
        gm->nextWP = {9, 9};
        wp->on_body_entered(player);
        EXPECT_TRUE(scn->wp_mssg) << "the live trigger speaks once, and never in free flight";
        EXPECT_NEAR(scn->angulo, bearing, 1e-6);
        EXPECT_FLOAT_EQ(gm->nextWP.x, float(p1.x));
        EXPECT_FLOAT_EQ(gm->nextWP.y, float(p1.z));
        EXPECT_DOUBLE_EQ(gm->nextWP_Alt, p1.y * 25.0);
    }
    // Three entries by the player; the AI plane's entry was not counted.
    EXPECT_EQ(wp->calls, 3);
}

TEST_F(OlderWaypointFlight, TheLastLegsHaveNoApproachSteps) {
    fly();
    // Throttle and speed are set to known values, so that a throttle step on these legs would show
    // as a change from 0.9.
    player->push = 0.9;
    player->speedKNT = 280;
    for (int from_end : {5, 4, 3}) waypoint(N() - from_end)->on_body_entered(player);
    EXPECT_FALSE(gm->finalLeg);
    EXPECT_FALSE(tree.input().is_action_pressed("flap_inc")) << "no flap step";
    EXPECT_DOUBLE_EQ(player->push, 0.9) << "no approach throttle";
    auto* skip = dynamic_cast<orv::CanvasItem*>(scn->get_node("CanvasTop/SkipToFinal"));
    if (skip) {
        EXPECT_FALSE(skip->is_visible_in_tree()) << "no skip-to-final offer";
    }

    // The second-to-last point starts the final leg and still announces the leg to the last point.
    scn->wp_mssg = false;
    // This entry must come before the last point's, which is then checked with finalLeg already
    // set.
    waypoint(N() - 2)->on_body_entered(player);
    EXPECT_TRUE(gm->finalLeg);
    EXPECT_TRUE(scn->wp_mssg);
    const glm::dvec3 last = route->WAYPOINTS.back();
    EXPECT_FLOAT_EQ(gm->nextWP.x, float(last.x)) << "not the runway's approach point";
    EXPECT_FLOAT_EQ(gm->nextWP.y, float(last.z));

    // The last point: heading 270 at 0 ft, and the (0, 0) its trigger never moved on from.
    scn->wp_mssg = false;
    waypoint(N() - 1)->on_body_entered(player);
    EXPECT_TRUE(scn->wp_mssg) << "also on the final leg";
    EXPECT_DOUBLE_EQ(scn->angulo, 270.0);
    EXPECT_EQ(gm->nextWP, glm::vec2(0.0f));
    EXPECT_DOUBLE_EQ(gm->nextWP_Alt, 0.0);
}

// --- the flap experiment ---------------------------------------------------------------------

TEST_F(OlderFlightParts, TheFlapExperimentSwingsTheLeftFlapAloneToMinus80) {
    ASSERT_TRUE(tree.change_scene_now("Scenes/Dev/FlapExperiment"));
    auto* exp = dynamic_cast<AnimManager*>(tree.current_scene()->find_node("FlapExperiment"));
    ASSERT_NE(exp, nullptr);
    for (size_t i = 0; i < AnimManager::kPartNames.size(); ++i)
        EXPECT_NE(exp->part(i), nullptr) << AnimManager::kPartNames[i];
    EXPECT_NE(exp->shape(0), nullptr) << "Collision_C of the plane";
    orv::Node3D* flap = exp->flap_L();
    // The control: this part must keep its rotation exactly while the left flap turns.
    orv::Node3D* right = exp->part(6);
    ASSERT_TRUE(flap && right);
    const glm::vec3 right_before = right->rotation_degrees();
    double last = flap->rotation_degrees().x;
    int frames = 0;
    // The limit of 200 frames makes a flap that doesn't move fail the checks below instead of
    // looping forever.
    while (frames < 200 && last > -80.0) {
        ui.frames(1);
        ++frames;
        last = flap->rotation_degrees().x;
    }
    EXPECT_LE(last, -80.0);
    EXPECT_GT(last, -80.0 - 2.0) << "past -80 by at most a frame's turn";
    // From -4.836 to -80 is 75.164 degrees, or 1.312 radians. At 2 radians a second that takes
    // about 0.656 s, some 39 frames at 60 a second. One frame turns about 1.9 degrees, which is
    // why 2 degrees of overshoot are allowed above.
    EXPECT_NEAR(frames / 60.0, (80.0 - 4.836) * M_PI / 180.0 / 2.0, 0.05);
    ui.frames(30);
    EXPECT_NEAR(flap->rotation_degrees().x, last, 1e-3) << "and it stays there";
    EXPECT_EQ(right->rotation_degrees(), right_before);
}

// --- the older font scaler -------------------------------------------------------------------

class OlderFontScaler : public orvtest::TextScene {
protected:
    // The shared fonts and the theme's default font outlive a test, so the sizes are set to
    // nominal before and after each one, and the theme font is saved here to be put back in
    // TearDown.
    void SetUp() override {
        TextScene::SetUp();
        theme_font = orv::Theme::get().default_font();
        for (int i = 0; i < fonts::kSlotCount; ++i)
            fonts::shared(static_cast<fonts::Slot>(i))->set_size(nominal[i]);
    }
    void TearDown() override {
        orv::Theme::get().set_default_font(theme_font);
        for (int i = 0; i < fonts::kSlotCount; ++i)
            fonts::shared(static_cast<fonts::Slot>(i))->set_size(nominal[i]);
        TextScene::TearDown();
    }
    // A screen whose labels draw with Pix20 (two of them), Pix28 and the theme's font.
    // `keep_fonts`: the fonts stay loaded from the screen before, as between two screens of a run.
    void load_screen(const std::string& path = "Scenes/TextTest", bool keep_fonts = false) {
        const std::string json =
            (R"({"name": "Screen", "type": "Control", "props": {"full_rect": true}, "children": [
               {"name": "Scaler", "type": "Node", "script": "adjustFontsBKP"},
               {"name": "A", "type": "Label", "props": {"font": "Assets/Fonts/Pix20", "text": "a"}},
               {"name": "B", "type": "RichTextLabel", "props": {"font": "Assets/Fonts/Pix20", "text": "b"}},
               {"name": "C", "type": "Label", "props": {"font": "Assets/Fonts/Pix28", "text": "c"}},
               {"name": "Plain", "type": "Label", "props": {"text": "theme"}}]})");
        if (!keep_fonts) return load(json, path);
        dir.write(path + ".scene.json", json);
        ASSERT_TRUE(tree.change_scene_now(path));
    }
    // Platform and window are set before the GameManager is added, and its mobile flag confirms
    // that it took the phone for one.
    void phone(int w, int h) {
        set_platform(orv::Platform::Android);
        set_window(w, h);
        ASSERT_TRUE(add_game_manager("en")->mobile);
    }
    // Gives -1 when no label of either type has that name, which can't equal an expected size.
    int size(const char* label) {
        if (auto* l = at<orv::Label>(label)) return l->font()->size();
        if (auto* r = at<orv::RichTextLabel>(label)) return r->font()->size();
        return -1;
    }
    // Indexed by fonts::Slot, so the order has to follow that enum.
    static constexpr fonts::Sizes nominal = {15, 16, 18, 20, 22, 28, 40};
    orv::FontPtr theme_font;
};

TEST_F(OlderFontScaler, OneFactorFromTheSmallerSideOfThePhonesScreen) {
    const struct {
        int w, h;
        // The factor is the smaller side over 1080: 540 halves 20 and 28 to 10 and 14, and 1080
        // leaves them alone however wide the screen. At 30x20, 20 px would become 0.37 and is held
        // at 1.
        int pix20, pix28;
    } cases[] = {{960, 540, 10, 14}, {2400, 1080, 20, 28}, {1920, 1080, 20, 28}, {30, 20, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        for (int i = 0; i < fonts::kSlotCount; ++i)
            fonts::shared(static_cast<fonts::Slot>(i))->set_size(nominal[i]);
        phone(c.w, c.h);
        load_screen();
        EXPECT_EQ(size("A"), c.pix20);
        EXPECT_EQ(size("B"), c.pix20);
        EXPECT_EQ(size("C"), c.pix28);
        EXPECT_EQ(at<orv::Label>("Plain")->font(), fonts::shared(fonts::Pix20)) << "the theme's label font";
        EXPECT_EQ(fonts::shared(fonts::Pix40)->size(), 40) << "a font no label uses is left alone";
        // phone() adds a GameManager for each case, so this one is taken out first.
        tree.root()->remove_child(tree.global("GameManager"));
    }
}

TEST_F(OlderFontScaler, SharedFontsNeverCompound) {
    phone(960, 540);
    load_screen();
    ASSERT_EQ(size("A"), 10);
    auto* scaler = at<adjustFontsBKP>("Scaler");
    ASSERT_NE(scaler, nullptr);
    // A window change runs the pass again with the set-up size.
    orv::os().window_resized.emit(1000, 600);
    // One pass came from loading and one from the signal. Scaling the scaled font again would give
    // 5, and using the signal's 600 would give about 11, so 10 rules out both.
    EXPECT_EQ(scaler->passes(), 2);
    EXPECT_EQ(size("A"), 10);
    EXPECT_EQ(size("C"), 14);
    // The next screen's scaler meets the same loaded fonts.
    load_screen("Scenes/TextTest2", /*keep_fonts=*/true);
    EXPECT_EQ(at<orv::Label>("A")->font(), fonts::shared(fonts::Pix20)) << "the same loaded font";
    EXPECT_EQ(size("A"), 10);
    EXPECT_EQ(size("C"), 14);
    // A font someone else sized since is scaled from that size.
    fonts::shared(fonts::Pix28)->set_size(40);
    load_screen("Scenes/TextTest3", /*keep_fonts=*/true);
    // 40 halved is 20; scaling from the remembered nominal 28 would have given 14 again.
    EXPECT_EQ(size("C"), 20);
}

TEST_F(OlderFontScaler, OnAPhoneItGoesAfterFiveSecondsOnAPcItDoesNothing) {
    phone(960, 540);
    load_screen();
    // Pins the exact frame: the scaler is still there after 320 frames and gone after one more.
    frames(320);
    ASSERT_NE(at<orv::Node>("Scaler"), nullptr);
    frames(1);
    EXPECT_EQ(at<orv::Node>("Scaler"), nullptr);
    // 33 is no size the scaler would produce here, so a hook still connected would show as a
    // changed size.
    fonts::shared(fonts::Pix20)->set_size(33);
    orv::os().window_resized.emit(800, 400);
    EXPECT_EQ(size("A"), 33) << "its window hook went with it";

    tree.root()->remove_child(tree.global("GameManager"));
    for (int i = 0; i < fonts::kSlotCount; ++i)
        fonts::shared(static_cast<fonts::Slot>(i))->set_size(nominal[i]);
    set_platform(orv::Platform::Desktop);
    add_game_manager("en");
    const orv::FontPtr before = orv::Theme::get().default_font();
    load_screen("Scenes/TextTest4");
    // Well past the 321 frames after which the phone's scaler was gone, so on a PC it is shown to
    // stay.
    frames(400);
    EXPECT_NE(at<orv::Node>("Scaler"), nullptr);
    EXPECT_EQ(size("A"), 20);
    EXPECT_EQ(size("C"), 28);
    EXPECT_EQ(orv::Theme::get().default_font(), before);
}

}  // namespace
