// The flight scene controller in the real Scena_SEA flight scene, headless:
// the set-up (plane, scale, livery), the camera and traffic cycles, the exit
// panel while paused, double speed, the floating origin, the crash and the
// message dispatch into the NAV keypad and the message box.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "flight_game_fixture.h"
#include "game/boot.h"
#include "game/data/game_manager.h"
#include "game/data/save_file.h"
#include "game/gplay/cameras/orbit.h"
#include "game/gplay/hud/MSSG.h"
#include "game/gplay/hud/UIControl.h"
#include "game/gplay/scene/Scn_Scene.h"
#include "game/gplay/scene/flight_scene_launch.h"
#include "game/gplay/scene/flight_scene_nodes.h"
#include "game/plane/parts/FS.h"
#include "orv/class_db.h"
#include "orv/content.h"
#include "orv/input.h"
#include "orv/os.h"
#include "orv/resource.h"
#include "orv/scene3d/camera3d.h"
#include "orv/scene3d/material.h"
#include "orv/scene3d/visual_instance3d.h"
#include "orv/scene_file.h"
#include "orv/scene_tree.h"
#include "orv/translation.h"
#include "orv/ui/controls.h"
#include "orv/ui/gui.h"
#include "test_support.h"
#include "ui_driver.h"

namespace {

using namespace orvanta;

// Adds typed lookup and action input to the booted game. As in the fixture, scn is set by fly(),
// so at() can be used only once a flight is open, while release() goes through the tree's input
// like a real event.
class FlightScene : public flighttest::FlightTest {
protected:
    template <class T>
    T* at(const std::string& name) const {
        // Searches from the scene's root, where hud() searches below HUD only. A missing node and
        // a node of another type both give null.
        return dynamic_cast<T*>(scn->find_node(name));
    }
    // Sends just the release of an action, with no press before it, which is enough for the
    // commands tested here. The frames that follow let the scene handle it before the caller
    // looks.
    void release(const std::string& action) {
        orv::InputEvent e;
        e.type = orv::InputEventType::Action;
        e.action = action;
        e.pressed = false;
        tree.push_input(e);
        ui.frames();
    }
    void frames(int n) { ui.frames(n); }
};

// --- set-up ------------------------------------------------------------------------------

struct PlacementCase {
    const char* plane;
    bool livery;  // an airliner takes the airline's livery; a private plane keeps its own
};

class FlightSceneSetup : public FlightScene, public ::testing::WithParamInterface<PlacementCase> {};

// Opens a free flight and compares the result with its sources: the route's airport node for place
// and heading, the aircraft's escala for size, the company number for the paint and the route for
// the number of waypoints.
TEST_P(FlightSceneSetup, PlacesThePlaneAtTheStartAirportScaledAndPainted) {
    // Has to be set before fly(), because the livery is chosen while the scene is set up; 3 leads
    // to texture/3.jpg.
    gm->data["company_ID"] = 3;
    ASSERT_NE(fly("free", GetParam().plane), nullptr);
    EXPECT_EQ(gm->currentSCN, 2);
    EXPECT_FALSE(gm->finalLeg);
    EXPECT_DOUBLE_EQ(tree.time_scale(), 1.1);
    EXPECT_TRUE(scn->canfind);

    orv::Node3D* w = scn->world_node();
    ASSERT_NE(w, nullptr);
    auto* plane = dynamic_cast<FS*>(w->find_child("player"));
    ASSERT_NE(plane, nullptr) << "the aircraft scene carries the flight model as `player`";
    EXPECT_EQ(scn->RealPlane.get(), plane);
    EXPECT_EQ(scn->target.get(), plane);
    const Route* route = gm->_dataRoutes.at(gm->route_selected);
    ASSERT_NE(route, nullptr);
    auto* instancer = w->get_node_as<orv::Node3D>(route->START + "/INSTANCER");
    ASSERT_NE(instancer, nullptr);
    const orv::Transform3D pt = plane->global_transform(), it = instancer->global_transform();
    EXPECT_LT(glm::distance(pt.origin, it.origin), 0.05f) << "at the start airport's placement node";
    // With an escala of 1 each axis of the plane is 0.15 long. The length of a basis column is the
    // scale along that axis.
    const float scale = static_cast<float>(0.15 * plane->escala);
    EXPECT_NEAR(glm::length(pt.basis[0]), scale, 1e-4);
    EXPECT_NEAR(glm::length(pt.basis[2]), scale, 1e-4);
    // Both axes are normalised because the plane is scaled. A dot product above 0.999 allows a
    // difference of less than three degrees.
    EXPECT_GT(glm::dot(glm::normalize(pt.basis[2]), glm::normalize(it.basis[2])), 0.999f) << "its heading";

    auto* model = plane->get_node_as<orv::MeshInstance3D>("CG/body/Model");
    ASSERT_NE(model, nullptr);
    auto* mat = dynamic_cast<orv::StandardMaterial3D*>(model->material().get());
    ASSERT_NE(mat, nullptr);
    const std::string own = "Assets/Fabs/Airliners/" + std::string(GetParam().plane) + "/texture/0.jpg";
    if (GetParam().livery) {
        const std::string livery =
            "Assets/Fabs/Airliners/" + std::string(GetParam().plane) + "/texture/3.jpg";
        // The livery goes on both pictures; painting just one would leave the aircraft's own
        // picture showing in the other.
        EXPECT_EQ(mat->albedo_texture_path(), livery);
        EXPECT_EQ(mat->emission_texture_path(), livery);
        // The shared body material (the AI twins') keeps its own picture.
        auto shared = std::dynamic_pointer_cast<orv::StandardMaterial3D>(orv::Material3D::load(
            "Assets/Fabs/Airliners/" + std::string(GetParam().plane) + "/materials/body"));
        ASSERT_NE(shared, nullptr);
        // If the livery had been painted on the shared material instead of a copy for this plane,
        // 3.jpg would show up here in place of 0.jpg.
        EXPECT_EQ(shared->albedo_texture_path(), own);
    } else {
        EXPECT_EQ(mat->albedo_texture_path(), own);
    }
    // The waypoint triggers of the route, numbered from 0.
    int wps = 0;
    // Counts the children whose names begin with WP; rfind from position 0 can match only there.
    for (const auto& c : w->children())
        if (c->name().rfind("WP", 0) == 0) ++wps;
    EXPECT_EQ(wps, static_cast<int>(route->WAYPOINTS.size()));
}

INSTANTIATE_TEST_SUITE_P(Planes, FlightSceneSetup,
                         ::testing::Values(PlacementCase{"A319", true}, PlacementCase{"GlosterFk8", false}),
                         [](const auto& info) {
                             // The name depends on the livery flag alone, which works while there
                             // is one plane of each sort. A second airliner would repeat a test
                             // name, which GoogleTest rejects.
                             return std::string(info.param.livery ? "Airliner" : "Private");
                         });

TEST_F(FlightScene, FreeFlightShapesTheCockpit) {
    ASSERT_NE(fly("free"), nullptr);
    EXPECT_FALSE(is_shown(scn->find_child("ControlsUI"))) << "PC: no phone controls";
    EXPECT_FALSE(is_shown(scn->find_child("CanvasAI")));
    EXPECT_FALSE(is_shown(hud("PanelMap")));
    EXPECT_FALSE(is_shown(hud("OHNOPanel")));
    EXPECT_FALSE(is_shown(scn->find_node("EXITPanel")));
    auto* cp = dynamic_cast<orv::Button*>(hud("CP_btn"));
    ASSERT_NE(cp, nullptr);
    EXPECT_TRUE(cp->disabled());
    // In a free flight the checklist counts as shown and is hidden only by its alpha of zero, so a
    // test of its visibility alone would not notice.
    EXPECT_FLOAT_EQ(dynamic_cast<orv::Control*>(hud("CheckList"))->modulate().a, 0.0f);
}

struct ModeCase {
    const char* mode;
    // Separate from the alpha below: a fire flight hides the list while its alpha stays 1, and a
    // free flight does the opposite.
    bool checklist_shown;   // fire-fighting hides it
    float checklist_alpha;  // free and cargo flights fade it out
    bool crew_shown, radar_shown, cargo_box;
};

class FlightSceneModes : public FlightScene, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(FlightSceneModes, CockpitFitsTheMode) {
    const ModeCase& c = GetParam();
    ASSERT_NE(fly(c.mode), nullptr);
    EXPECT_EQ(is_shown(hud("CheckList")), c.checklist_shown);
    EXPECT_FLOAT_EQ(dynamic_cast<orv::Control*>(hud("CheckList"))->modulate().a, c.checklist_alpha);
    EXPECT_EQ(is_shown(hud("Crew")), c.crew_shown);
    // The radar is checked only where it has to be on; the other modes state nothing about it.
    if (c.radar_shown) {
        EXPECT_TRUE(is_shown(hud("rdr")));
    }
    EXPECT_EQ(is_shown(hud("InfoCargo")), c.cargo_box);
}

INSTANTIATE_TEST_SUITE_P(Modes, FlightSceneModes,
                         ::testing::Values(ModeCase{"route", true, 1.0f, true, false, false},
                                           ModeCase{"free", true, 0.0f, true, false, false},
                                           ModeCase{"followpath", true, 1.0f, true, false, false},
                                           ModeCase{"fire", false, 1.0f, false, true, false},
                                           ModeCase{"cargo", true, 0.0f, true, false, true}),
                         [](const auto& info) { return std::string(info.param.mode); });

TEST_F(FlightScene, CargoFlightNamesItsRunwayButTunesNoBeacon) {
    ASSERT_NE(fly("cargo"), nullptr);
    EXPECT_FALSE(gm->adf.valid());
    // The cast keeps the whole part, which is the runway's name under CargoRNWS; the digits after
    // the point appear in the box text only.
    const int runway = static_cast<int>(scn->adfCargo);
    const std::string name = std::to_string(runway);
    auto* rny = scn->world_node()->get_node_as<orv::Node3D>("CargoRNWS/" + name);
    ASSERT_NE(rny, nullptr) << name;
    auto* box = at<orv::RichTextLabel>("Cargo");
    ASSERT_NE(box, nullptr);
    const std::string text = box->text();
    EXPECT_EQ(text.rfind("Destination:\nADF: " + name + ".", 0), 0u) << text;
    // The same rule as cargo_runway_heading, worked out again from the runway node: a turn of 45
    // degrees must be written as 135.
    const std::string heading = std::to_string(std::lround(180.0 - rny->rotation_degrees().y));
    EXPECT_NE(text.find("\nRNY: " + heading), std::string::npos) << text;
}

TEST_F(FlightScene, FollowPathAdvancesAndSavesTheCircuitCounter) {
    struct Case {
        int stored, circuits, next;
    };
    // Stored 1 of 3 goes on to 2, 3 of 3 goes back to 1, and a map without circuits still gives 1.
    for (const Case& c : {Case{1, 3, 2}, Case{3, 3, 1}, Case{0, 0, 1}}) {
        gm->qtty_of_circuits = c.circuits;
        // Written before fly(), since opening the flight is what advances the counter.
        gm->data["player"]["circuit"] = c.stored;
        ASSERT_NE(fly("followpath"), nullptr);
        EXPECT_EQ(gm->data["player"]["circuit"].get<int>(), c.next) << c.stored << "/" << c.circuits;
        // Finishes any pending save so that the file can be read back. The check before it sees
        // only the data in memory.
        gm->flush_saves();
        auto saved = SaveFile::read_object(gm->path(), nullptr);
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ((*saved)["player"]["circuit"].get<int>(), c.next) << "saved at once";
    }
}

TEST_F(FlightScene, PhoneLayoutShowsThePadAndFitsTheSafeArea) {
    struct Case {
        int inset;
        bool moved;
    };
    // The case without an inset shows that the layout moves because of the safe area and not
    // merely because the game runs on a phone.
    for (const Case& c : {Case{0, false}, Case{48, true}}) {
        orv::PlatformProfile phone;
        phone.platform = orv::Platform::Android;
        phone.safe_area.x = c.inset;
        // The profile and the mobile flag are both set before the scene opens, because the set-up
        // fits the layout to them once.
        orv::os().set_profile(phone);
        gm->mobile = true;
        ASSERT_NE(fly("route"), nullptr);
        EXPECT_TRUE(is_shown(scn->find_child("ControlsUI")));
        EXPECT_FLOAT_EQ(dynamic_cast<orv::Control*>(hud("Screen"))->stretch_ratio, 1.2f);
        // The lists as the scene lays them out, against what the set-up left.
        auto fresh = orv::instantiate_scene("Scenes/UI/FlightHUD");
        ASSERT_NE(fresh, nullptr);
        auto* laid = dynamic_cast<orv::Control*>(fresh->find_node("Route"));
        auto* route = dynamic_cast<orv::Control*>(hud("Route"));
        ASSERT_TRUE(laid && route);
        // The left edge moves to 48 and the width shrinks by the same amount, so the right edge
        // stays. A list at 10 with width 200 would become 48 with width 162, ending at 210 both
        // times.
        const float x = laid->position().x, w = laid->size().x;
        if (c.moved) {
            EXPECT_FLOAT_EQ(route->position().x, 48.0f);
            EXPECT_FLOAT_EQ(route->size().x, w - (48.0f - x));
        } else {
            EXPECT_FLOAT_EQ(route->position().x, x);
            EXPECT_FLOAT_EQ(route->size().x, w);
        }
    }
    // The profile belongs to the process and not to this test, so the default goes back for the
    // tests that follow.
    orv::os().set_profile({});
}

TEST_F(FlightScene, OlderMapsTakeTheirTerrainPictures) {
    struct Case {
        const char* map;
        const char* sand;
        const char* grass;
    };
    for (const Case& c :
         {Case{"Scena2", "Assets/texturas/Albedo/Dirt_Wall_older3.png", "Assets/texturas/Albedo/Noise.jpg"},
          Case{"Scena3", "Assets/texturas/Albedo/Dirt_Wall_oldeiuiur.jpg",
               "Assets/texturas/Albedo/GrassPlain2.png"}}) {
        // Held as a scene using them would hold them (the cache keeps a material while it is used).
        std::vector<std::shared_ptr<orv::ShaderMaterial3D>> held;
        // Both materials must change, and both are loaded before the scene opens, so the test sees
        // the set-up alter these very objects.
        for (const char* path :
             {"Assets/Materials/T_Terrain/Costa", "Assets/3dModels/Cities/materials/Cities2B"}) {
            held.push_back(std::dynamic_pointer_cast<orv::ShaderMaterial3D>(orv::Material3D::load(path)));
            ASSERT_NE(held.back(), nullptr) << path;
        }
        FlightLaunch launch;
        launch.map = c.map;
        ASSERT_TRUE(prepare_flight(*gm, launch));
        // Opened without fly(), so scn is not set here; the test needs nothing but the materials
        // it holds.
        ASSERT_TRUE(tree.change_scene_now(flight_scene_path(c.map)));
        for (const auto& m : held) {
            const std::string path = m->path();
            const orv::Value uniforms = m->get_property("uniforms");
            const auto texture_of = [&](const char* uniform) {
                // A missing uniform or texture falls back to an empty string, so it shows up as a
                // failed comparison that names the map and the material.
                return uniforms.value(uniform, orv::Value::object()).value("texture", std::string());
            };
            EXPECT_EQ(texture_of("texture_sand"), c.sand) << c.map << " " << path;
            EXPECT_EQ(texture_of("texture_grass"), c.grass) << c.map << " " << path;
            EXPECT_EQ(texture_of("texture_rock"), "Assets/texturas/Albedo/Dirt_Wall_older.jpg");
        }
    }
}

// --- cameras -------------------------------------------------------------------------------

TEST_F(FlightScene, CameraCycleGoesCockpitOutsideFlyByCockpit) {
    ASSERT_NE(fly(), nullptr);
    ASSERT_TRUE(scn->cam1.valid() && scn->cam2.valid() && scn->cam3.valid());
    // Gives the cycle a known start, so each release below has one expected result.
    scn->cam1->make_current();
    ASSERT_EQ(scn->current_view(), CamView::Cockpit);
    auto* lights = scn->player_node()->get_node_as<orv::Node3D>("CG/lights");
    ASSERT_NE(lights, nullptr);

    release("cam");
    EXPECT_EQ(scn->current_view(), CamView::Outside);
    // The outside view of the player's plane uses 40 degrees. The same camera serves the traffic
    // view at 65 and the crash at 90, so each use has to set its own angle.
    EXPECT_FLOAT_EQ(scn->cam2->fov, 40.0f);
    release("cam");
    EXPECT_EQ(scn->current_view(), CamView::FlyBy);
    // The plane's lights are off during the fly-by and must come back with the cockpit view at the
    // end of the cycle.
    EXPECT_FALSE(lights->visible());
    const glm::vec3 plane = scn->player_node()->global_position();
    // The exact spot is drawn at random, so only a range is checked: well away from the plane, yet
    // near enough to see it pass.
    EXPECT_GT(glm::distance(scn->cam3->global_position(), plane), 50.0f) << "waits ahead of the plane";
    EXPECT_LT(glm::distance(scn->cam3->global_position(), plane), 150.0f);
    release("cam");
    EXPECT_EQ(scn->current_view(), CamView::Cockpit);
    EXPECT_TRUE(lights->visible());
    EXPECT_TRUE(is_shown(scn->find_child("HUD")));
}

TEST_F(FlightScene, TrafficCycleWithoutPlanesOnlyShowsTheOverlay) {
    ASSERT_NE(fly(), nullptr);
    scn->cam1->make_current();
    std::vector<std::string> told;
    // Collects the names the signal announces. An empty list at the end shows that no plane was
    // announced, not even an empty name.
    scn->passaAI.connect([&](const std::string& n) { told.push_back(n); });
    scn->traffic_cycle();
    EXPECT_TRUE(gm->aiOnFocus);  // until the orbit rig sees its focus is the player's plane again
    EXPECT_FALSE(is_shown(scn->find_child("HUD")));
    EXPECT_FALSE(is_shown(scn->find_child("CanvasTop")));
    EXPECT_TRUE(is_shown(scn->find_child("CanvasAI")));
    EXPECT_EQ(scn->current_view(), CamView::Cockpit) << "no plane to look at: the camera stays";
    EXPECT_TRUE(told.empty());
}

TEST_F(FlightScene, TrafficCycleWrapsRoundAndQuitWaitsForThePlayer) {
    ASSERT_NE(fly(), nullptr);
    frames(2);  // the orbit rig has found the player's plane
    scn->cam1->make_current();
    orv::Node3D* w = scn->world_node();
    // Plain nodes are enough, because the cycle finds its planes by name under World from the list
    // in cycleCam.
    for (const char* name : {"AI_one", "AI_two"}) w->add<orv::Node3D>(name)->set_position({50, 20, 50});
    scn->cycleCam = {"AI_one", "AI_two"};
    std::vector<std::string> told;
    scn->passaAI.connect([&](const std::string& n) { told.push_back(n); });

    release("cycleCam");
    EXPECT_EQ(scn->current_view(), CamView::Outside);
    // Wider than the 40 degrees used for the player's own plane.
    EXPECT_FLOAT_EQ(scn->cam2->fov, 65.0f);
    ASSERT_EQ(scn->focus_plane(), w->find_child("AI_one"));
    // Quit in the traffic view does nothing.
    release("ui_cancel");
    EXPECT_FALSE(tree.paused());
    EXPECT_FALSE(is_shown(scn->find_node("EXITPanel")));

    release("cycleCam");
    release("cycleCam");
    // Three steps through two planes: positions 0 and 1, then position 2 is past the end and
    // starts again at 0.
    EXPECT_EQ(told, (std::vector<std::string>{"AI_one", "AI_two", "AI_one"}));

    // Back to the player's plane through the overlay's close button.
    scn->traffic_close();
    // Closing the overlay has to undo three things together: the plane in focus, the camera and
    // the hidden HUD. After that the quit action, ignored until now, works again.
    EXPECT_EQ(scn->focus_plane(), scn->player_node());
    EXPECT_EQ(scn->current_view(), CamView::Cockpit);
    EXPECT_TRUE(is_shown(scn->find_child("HUD")));
    release("ui_cancel");
    EXPECT_TRUE(tree.paused());
    // The last quit paused the tree; it is set running again before the fixture is torn down.
    tree.set_paused(false);
}

// --- exit and speed --------------------------------------------------------------------------

TEST_F(FlightScene, ExitPanelPausesAndCancelWorksWhilePaused) {
    ASSERT_NE(fly(), nullptr);
    frames(2);
    release("ui_cancel");
    ASSERT_TRUE(tree.paused());
    orv::Node* panel = scn->find_node("EXITPanel");
    ASSERT_TRUE(is_shown(panel));
    // The real click path, with the game paused.
    EXPECT_TRUE(ui.click("CanvasTop/EXITPanel/Exit_Cancel"));
    // Getting here means that the button took a click while the tree was paused. If the panel
    // stopped along with the game, the player could not leave the pause.
    EXPECT_FALSE(tree.paused());
    EXPECT_FALSE(is_shown(panel));
}

TEST_F(FlightScene, ExitConfirmResetsTheFlightAndOpensTheMainMenu) {
    ASSERT_NE(fly(), nullptr);
    // Set so that the reset leaves a trace: nothing else in this test turns it off.
    gm->CoPilot_Mode = true;
    release("ui_cancel");
    ASSERT_TRUE(tree.paused());
    EXPECT_TRUE(ui.click("CanvasTop/EXITPanel/Exit_Confirm"));
    EXPECT_FALSE(tree.paused());
    EXPECT_FALSE(gm->CoPilot_Mode) << "default() ran";
    EXPECT_EQ(tree.current_scene_path(), "Scenes/GamesScenes/MainMenu");
}

TEST_F(FlightScene, TimeDoublesOutsideTrainingOnly) {
    struct Case {
        const char* mode;
        double first, second;
    };
    // The first release goes from 1.1 to 2.0 and the second goes back. In training both leave the
    // speed at 1.1.
    for (const Case& c : {Case{"training", 1.1, 1.1}, Case{"free", 2.0, 1.1}, Case{"route", 2.0, 1.1}}) {
        ASSERT_NE(fly(c.mode), nullptr) << c.mode;
        release("Time");
        EXPECT_DOUBLE_EQ(tree.time_scale(), c.first) << c.mode;
        release("Time");
        EXPECT_DOUBLE_EQ(tree.time_scale(), c.second) << c.mode;
    }
}

// --- on the runway -----------------------------------------------------------------------------

// The plane at the start position counts as on the ground in every physics
// tick, parked for ten seconds and then rolling at full throttle just below
// its lift-off speed: never airborne for a tick while its wheels are on the
// runway, and moved once a tick by following the runway's slabs.
TEST_F(FlightScene, TheParkedAndTheRollingPlaneAreGroundedInEveryTick) {
    ASSERT_NE(fly(), nullptr);
    auto* plane = dynamic_cast<FS*>(scn->player_node());
    ASSERT_NE(plane, nullptr);
    // Lets the scene finish settling, so the height and the move counter are read from a plane
    // already at rest.
    for (int i = 0; i < 10; ++i) tree.iteration(1.0 / 60);  // the scene's own set-up
    struct Phase {
        const char* what;
        int ticks;
        bool roll;
    };
    // The phases run in one flight and in this order. At 60 ticks a second they last ten seconds
    // and two seconds.
    for (const Phase& p : {Phase{"parked", 600, false}, Phase{"rolling", 120, true}}) {
        SCOPED_TRACE(p.what);
        if (p.roll) {
            // The factor 0.036 relates speed to speedKPH, in which stollSPD is measured. A
            // stollSPD of 200 asks for 190, stored as about 5278.
            plane->speed = 0.95 * plane->stollSPD / 0.036;
            plane->push = 1.0;
        }
        const float height = plane->position().y;
        // Read before the phase, so that only the moves made during it are counted.
        const uint64_t followed = plane->level_ground_moves();
        // Gathers every airborne tick instead of stopping at the first, so the message can give
        // both how many there were and when they began.
        std::vector<int> airborne;
        for (int t = 0; t < p.ticks; ++t) {
            const uint64_t before = tree.clock().physics_ticks;
            tree.iteration(1.0 / 60);
            // The per-tick checks rest on this: with two ticks in a frame, a short hop in the
            // first could go unseen and the move count would not add up.
            ASSERT_EQ(tree.clock().physics_ticks, before + 1) << "one physics tick a frame";
            if (!plane->grounded) airborne.push_back(t);
        }
        EXPECT_TRUE(airborne.empty())
            << airborne.size() << " ticks airborne, the first " << (airborne.empty() ? -1 : airborne.front());
        EXPECT_NEAR(plane->position().y, height, 1e-3) << "on the runway's surface";
        // Equality catches both a tick in which the plane did not follow the ground and one in
        // which it was moved twice.
        EXPECT_EQ(plane->level_ground_moves() - followed, static_cast<uint64_t>(p.ticks))
            << "one move a tick, each following the runway's slabs";
        if (p.roll) {
            // Shows that the plane kept its speed to the end, so the ticks counted above were
            // really ticks at a fast roll.
            EXPECT_GT(plane->speedKPH, 0.9 * plane->stollSPD) << "still rolling fast";
        } else {
            EXPECT_LT(plane->speedKPH, 0.01) << "standing still";
        }
    }
}

// --- floating origin ---------------------------------------------------------------------------

TEST_F(FlightScene, FloatingOriginShiftsOnceBeyondTheThreshold) {
    ASSERT_NE(fly(), nullptr);
    orv::Node3D* w = scn->world_node();
    orv::Node3D* plane = scn->player_node();
    // One list for both signals, so that their order can be checked as well as their arrival.
    std::vector<std::string> events;
    scn->desativaCollider.connect([&] { events.push_back("off"); });
    scn->ativaCollider.connect([&] { events.push_back("on"); });

    plane->set_position({1400, 1400, 0.0f});  // 1979.9 from the origin
    EXPECT_FALSE(scn->floating_origin());
    plane->set_position({1200, 1200, 1200});  // 2078.5, height counted
    orv::Node3D* airport = w->get_node_as<orv::Node3D>("SEA");
    ASSERT_NE(airport, nullptr);
    // Kept to show that World itself is moved: the children keep their positions inside it, and
    // only the global ones change.
    const glm::vec3 airport_in_world = airport->position();
    ASSERT_TRUE(scn->floating_origin());
    EXPECT_LT(glm::length(plane->global_position()), 1e-3f) << "the plane in focus stands at the origin";
    // Positions inside World stay valid across a shift, while a global position taken before it
    // does not.
    EXPECT_EQ(plane->position(), glm::vec3(1200, 1200, 1200)) << "positions relative to World stay";
    EXPECT_EQ(airport->position(), airport_in_world);
    EXPECT_EQ(events, std::vector<std::string>{"off"}) << "the receivers are told before the move";
    // The plane now stands at the origin, well inside the threshold, so calling again without
    // moving has nothing to do.
    EXPECT_FALSE(scn->floating_origin()) << "one shift";
    tree.iteration(1.0 / 60);
    // The second signal comes only after an iteration, so the receivers stay off while the world
    // moves. More events may follow, so only the first two are fixed.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[1], "on") << "one deferred call later";
}

// --- crash --------------------------------------------------------------------------------------

struct CrashCase {
    const char* name;
    bool water;
    std::vector<int> fleet;  // fleetList
    int in_fleet;            // playerinFleet
    const char* mode;
    // True only when fleet and in_fleet together lead to slot 1, the slot whose conditions are
    // checked.
    bool wear;  // slot 1 loses 2 points
    int xp_after;
};

class FlightSceneCrash : public FlightScene, public ::testing::WithParamInterface<CrashCase> {};

// Crashes the flight twice in a row, with water and ground swapped, and checks the effect, the
// panel, the camera, the experience points and the wear.
TEST_P(FlightSceneCrash, HandledOnceWithItsEffectAndPenalty) {
    const CrashCase& c = GetParam();
    gm->data["player"]["xpPoints"] = 100;
    ASSERT_NE(fly(c.mode), nullptr);
    // Filled in after fly(), so the case's own values are in place at the crash whatever opening
    // the flight left there.
    gm->fleetList = c.fleet;
    gm->playerinFleet = c.in_fleet;
    const orv::Value before = gm->data["planes_condition"];
    scn->call_destruct(c.water);
    // The opposite surface makes a repeat visible: handled again, it would show both effects and
    // take the points a second time.
    scn->call_destruct(!c.water);  // a second call changes nothing

    orv::Node3D* w = scn->world_node();
    EXPECT_EQ(w->get_node_as<orv::Node3D>("source/Splash")->visible(), c.water);
    EXPECT_EQ(w->get_node_as<orv::Node3D>("source/BRND")->visible(), !c.water);
    EXPECT_TRUE(is_shown(hud("OHNOPanel")));
    EXPECT_EQ(scn->current_view(), CamView::Outside);
    EXPECT_FLOAT_EQ(scn->cam2->fov, 90.0f);
    EXPECT_EQ(gm->data["player"]["xpPoints"].get<int>(), c.xp_after);
    // Each of the three lists starts at 98 in slot 1, so 96 is one crash and 94 would be two.
    for (const char* list : {"planes_condition", "planes_conditionAV", "planes_conditionHD"})
        EXPECT_EQ(gm->data[list][1].get<int>(), c.wear ? 96 : 98) << list;
    // The neighbouring slot must not change, even in the Ground case, where slot 0 is also in the
    // fleet.
    EXPECT_EQ(gm->data["planes_condition"][0], before[0]);
}

// The position is looked up in the fleet list to get the slot: {0, 1} at 1 gives slot 1. Where
// that lookup fails the wear is skipped but the 10 points are still lost. A fire flight costs
// neither, although its lookup would succeed.
INSTANTIATE_TEST_SUITE_P(Cases, FlightSceneCrash,
                         ::testing::Values(CrashCase{"Water", true, {1}, 0, "free", true, 90},
                                           CrashCase{"Ground", false, {0, 1}, 1, "route", true, 90},
                                           CrashCase{"EmptyFleetList", false, {}, 0, "free", false, 90},
                                           CrashCase{"PositionPastTheList", true, {1}, 3, "cargo", false, 90},
                                           CrashCase{
                                               "SlotPastTheConditions", false, {7}, 0, "free", false, 90},
                                           CrashCase{"FireFighting", false, {1}, 0, "fire", false, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- messages -------------------------------------------------------------------------------------

TEST_F(FlightScene, AtcOffKeepsTheHeadingAndTheWaitingInstruction) {
    ASSERT_NE(fly("route"), nullptr);
    // With the controller off an instruction is still recorded, as the heading in angulo and the
    // waiting flag, but the message box stays empty.
    scn->atc = false;
    scn->_callMSSG(true, 95.0, 3000.0);
    EXPECT_DOUBLE_EQ(scn->angulo, 95.0);
    EXPECT_TRUE(scn->wp_mssg);
    EXPECT_FALSE(gm->usaTimer);
    auto* box = at<MSSG>("MSSG");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->anguloToWP.empty()) << "nothing shown";
    // Even a type with no text of its own ends the waiting and sets usaTimer, so an unknown
    // message cannot leave an instruction pending.
    scn->_callMSSGcopilot("nonsense");
    EXPECT_FALSE(scn->wp_mssg);
    EXPECT_TRUE(gm->usaTimer);
}

TEST_F(FlightScene, CopilotEntersTheAtcInstructionIntoTheKeypad) {
    ASSERT_NE(fly("route"), nullptr);
    // With this flag set the instruction goes straight into the autopilot values and the keypad
    // texts, without the pilot typing it.
    scn->cp_doing_NAV = true;
    scn->_callMSSG(true, 127.4, 5000.0);
    EXPECT_EQ(gm->setHDG, 127);
    // The altitude is kept on a smaller scale, 5000 / 25 = 200, while the keypad text below keeps
    // the 5000 that was given.
    EXPECT_EQ(gm->setAlt, 200);
    // The course keeps its fraction; only the heading setting and its text are rounded to 127.
    EXPECT_DOUBLE_EQ(scn->course, 127.4);
    auto* keypad = at<UIControl>("UIControl");
    ASSERT_NE(keypad, nullptr);
    EXPECT_EQ(keypad->hdgString, "127");
    EXPECT_EQ(keypad->altString, "5000");
    // A heading that rounds to north is written 360.
    scn->_callMSSG(true, 359.7, 3000.0);
    EXPECT_EQ(keypad->hdgString, "360");
}

TEST_F(FlightScene, ApproachCallTakesTheCopilotOff) {
    ASSERT_NE(fly("route"), nullptr);
    // Switched on by hand first, so the call has something to switch off.
    gm->CoPilot_Mode = true;
    scn->_callMSSGcopilot("aproaching20");
    EXPECT_FALSE(gm->CoPilot_Mode);
    auto* box = at<MSSG>("MSSG");
    ASSERT_NE(box, nullptr);
    // The type "aproaching20" has message number 6, which matches the ending of this text key.
    EXPECT_NE(box->text().find(orv::tr("K_GP_MSSG_CP6")), std::string::npos) << box->text();
    EXPECT_TRUE(gm->usaTimer);
}

TEST_F(FlightScene, CopilotToggleOnTheGroundAnswersCant) {
    ASSERT_NE(fly("route"), nullptr);
    // Without radio-compass navigation the co-pilot does not fly himself, so
    // he does not hand back at once for want of a tuned beacon.
    gm->RadioCompassMode = false;
    scn->copilot_toggle();  // what the "CPilot" action and the button do
    // Read before any frame has run, because the plane's next update on the ground clears the flag
    // again.
    EXPECT_TRUE(gm->CoPilot_Mode) << "the toggle switches the flag";
    auto* box = at<MSSG>("MSSG");
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->text().find(orv::tr("K_GP_MSSG_CP3")), std::string::npos) << box->text();
    // The plane stands on the ground: its next update switches the co-pilot off again.
    frames(1);
    EXPECT_FALSE(gm->CoPilot_Mode);
    // The helper runs frames after sending the action, so the flag has gone on and off again
    // before it can be read here; the repeated answer in the box is what remains to be seen.
    release("CPilot");
    EXPECT_FALSE(gm->CoPilot_Mode) << "again on, and off at once on the ground";
    EXPECT_NE(box->text().find(orv::tr("K_GP_MSSG_CP3")), std::string::npos) << box->text();
}

}  // namespace
