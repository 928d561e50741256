// The in-flight map in the real Scena_SEA flight scene, headless: the route
// length it reports to the flight scene, the plane icon, re-centring on the
// plane, dragging, the airports and route layer, and icons other scripts add.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flight_game_fixture.h"
#include "game/boot.h"
#include "game/data/game_manager.h"
#include "game/gplay/map/MAPA.h"
#include "game/gplay/map/register_map.h"
#include "game/gplay/map/rules/map_rules.h"
#include "game/gplay/scene/Scn_Scene.h"
#include "game/gplay/scene/flight_scene_launch.h"
#include "game/gplay/scene/flight_scene_nodes.h"
#include "game/plane/parts/FS.h"
#include "orv/class_db.h"
#include "orv/content.h"
#include "orv/input.h"
#include "orv/input_event.h"
#include "orv/os.h"
#include "orv/resource.h"
#include "orv/scene_file.h"
#include "orv/scene_tree.h"
#include "orv/translation.h"
#include "orv/ui/controls.h"
#include "orv/ui/gui.h"
#include "orv/ui/node2d.h"
#include "test_support.h"
#include "ui_driver.h"

namespace {

using namespace orvanta;

// The flight HUD names the map's script, so every flight scene of this test
// binary needs it registered before its first scene loads.
class MapClasses : public ::testing::Environment {
public:
    void SetUp() override {
        orv::register_engine_classes();
        register_map_classes();
    }
};
// gtest takes ownership of the environment, so nothing here deletes it. The variable exists only
// to make the call run before main.
const auto* const kMapClasses = ::testing::AddGlobalTestEnvironment(new MapClasses);

class MapPanel : public flighttest::FlightTest {
protected:
    void SetUp() override {
        // Runs before each test on top of the environment's call, so registering the map classes
        // must bear being repeated.
        register_map_classes();
        FlightTest::SetUp();
    }

    // The position of the map's first route, for routes of our own on the same map.
    int first_route() const {
        const auto& r = gm->routes();
        for (size_t i = 0; i < r.size(); ++i)
            if (r[i].MAP == "Scena_SEA") return static_cast<int>(i);
        return -1;
    }

    // Opens a flight and finds the map in its HUD. The map pointer is renewed only when open()
    // succeeds, and is null if the node is no MAPA, so callers check the returned scene first.
    Scn_Scene* fly(const std::string& mode, int route = -1) {
        FlightLaunch launch;
        launch.mode = mode;
        launch.route = route;
        if (open(launch)) map = dynamic_cast<MAPA*>(scn->find_child("HUD")->find_node("MAPA"));
        return scn;
    }

    // Only builds the event. The drag test hands it straight to the map's gui_input, so neither
    // the tree nor the Gui decides who gets it.
    orv::InputEvent mouse(orv::InputEventType type, glm::vec2 at, bool pressed = false) const {
        orv::InputEvent e;
        e.type = type;
        e.button = type == orv::InputEventType::MouseButton ? 1 : 0;
        e.position = at;
        e.pressed = pressed;
        return e;
    }

    MAPA* map = nullptr;
    // Handed to the route data by address, so it lives in the fixture rather than in a test body
    // and outlasts the flight that reads it.
    std::vector<Route> own_routes;
};

// --- the route length -------------------------------------------------------------------

struct LengthCase {
    const char* what;
    std::vector<glm::dvec3> points;
    double length;  // map units; 0: nothing is reported
};

class MapPanelLength : public MapPanel, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(MapPanelLength, ReportsTheRouteLineOnceAndTheFlightTakesHalfAsMuchAgain) {
    const int base = first_route();
    ASSERT_GE(base, 0);
    // All routes are copied and one is changed, so the index found above still names the same
    // route and its other fields stay real.
    own_routes = gm->routes();
    own_routes[static_cast<size_t>(base)].WAYPOINTS = GetParam().points;
    gm->_dataRoutes.install(&own_routes);
    ASSERT_NE(fly("route", base), nullptr);
    ASSERT_NE(map, nullptr);
    int reports = 0;
    double reported = -1.0;
    // Connected after the scene opens but before its first frame. That is early enough, because
    // the length is reported during a frame.
    map->ddist.connect([&](double d) {
        ++reports;
        reported = d;
    });
    EXPECT_DOUBLE_EQ(scn->distancia, 0.0) << "nothing before the first frame";
    // One frame could not show a repeated report; three can.
    ui.frames(3);
    EXPECT_NEAR(map->route_length(), GetParam().length, 1e-6);
    if (GetParam().length > 0.0) {
        EXPECT_EQ(reports, 1) << "sent once";
        EXPECT_NEAR(reported, GetParam().length, 1e-6);
        // A line of 110 map units makes the flight 165.
        EXPECT_NEAR(scn->distancia, 1.5 * GetParam().length, 1e-6);
    } else {
        EXPECT_EQ(reports, 0);
        EXPECT_DOUBLE_EQ(scn->distancia, 0.0);
    }
    // Building the layer again (as the briefing does) neither re-measures nor re-sends.
    map->set_mapa();
    ui.frames(2);
    // At most one rather than exactly one, because the single point case never reports.
    EXPECT_LE(reports, 1);
    gm->_dataRoutes.install(nullptr);
}

// Lengths use x and z only, at 100 world units to one map unit. Two legs: 5000 (a 3-4-5 triangle)
// plus 6000 is 11000, so 110. One leg: 12000 by 5000 gives 13000, so 130, whatever the heights 40
// and 90. A single point has no leg to measure.
INSTANTIATE_TEST_SUITE_P(
    Routes, MapPanelLength,
    ::testing::Values(LengthCase{"two legs", {{0, 0, 0}, {3000, 0, 4000}, {3000, 0, 10000}}, 110.0},
                      LengthCase{"one leg, heights ignored", {{-5000, 40, 0}, {7000, 90, 5000}}, 130.0},
                      LengthCase{"a single point", {{1200, 0, -800}}, 0.0}));

// --- the plane icon, re-centring and dragging ---------------------------------------------

TEST_F(MapPanel, PlaneIconFollowsThePlaneInTheWorldRootsFrame) {
    ASSERT_NE(fly("route"), nullptr);
    ASSERT_NE(map, nullptr);
    orv::Node2D* icon = map->plane_icon();
    ASSERT_NE(icon, nullptr);
    auto* plane = scn->player_node();
    ASSERT_NE(plane, nullptr);
    ui.frames(40);  // past the half-second refresh
    // The map is drawn in the world node's frame, so the plane's global position is first brought
    // into it; any shift of the world node drops out.
    const glm::vec3 p = scn->world_node()->to_local(plane->global_position());
    EXPECT_NEAR(icon->position.x, p.x * 0.01f, 0.05f);
    EXPECT_NEAR(icon->position.y, p.z * 0.01f, 0.05f);
    // The icon's turn runs against the yaw and starts half a turn round: yaw 0 gives 180 degrees.
    EXPECT_NEAR(icon->rotation_degrees, 180.0f - plane->rotation_degrees().y, 0.5f);

    struct Case {
        glm::vec3 at;
        float yaw;
        glm::vec2 icon;
        float turn;
    };
    // World x and z divided by 100 become the icon's x and y, and the height is dropped: (2500,
    // 10, -4000) lands at (25, -40). Turns are not wrapped below zero yaw: 180 minus -45 is 225.
    const Case cases[] = {{{0, 500, 0}, 0.0f, {0, 0}, 180.0f},
                          {{2500, 10, -4000}, 90.0f, {25, -40}, 90.0f},
                          {{-12000, 10, 800}, -45.0f, {-120, 8}, 225.0f}};
    for (const Case& c : cases) {
        // Places the icon directly with no frame in between, so the position can be compared
        // exactly.
        map->place_plane(c.at, c.yaw);
        EXPECT_EQ(icon->position, c.icon);
        EXPECT_FLOAT_EQ(icon->rotation_degrees, c.turn);
    }
}

TEST_F(MapPanel, OpeningThePanelRecentresOnThePlaneWithinTheLimit) {
    ASSERT_NE(fly("route"), nullptr);
    ASSERT_NE(map, nullptr);
    ui.frames(2);
    const float s = map->scale();
    EXPECT_FLOAT_EQ(s, 4.0f) << "a PC draws the picture four times";
    ASSERT_GT(map->map_size(), 0.0f);
    const float limit = map->map_size() / 4.0f;
    orv::Node* panel = scn->find_child("HUD")->find_node("PanelMap");
    // The panel has to start closed, or the first map_toggle would not be an opening.
    ASSERT_FALSE(is_shown(panel));

    // The far spot lies a whole map width out, well past the quarter width that the view may move.
    const glm::vec3 near_spot(3000, 10, -2000), far_spot(map->map_size() * 100.0f, 10, 0);
    struct Case {
        glm::vec3 at;
        glm::vec2 picture;
    };
    // The picture moves against the plane: (3000, -2000) is (30, -20) on the map, so at scale 4
    // the picture goes to (-120, 80). The far spot would need more than the limit, so x stops
    // there.
    const Case cases[] = {{near_spot, {-30 * s, 20 * s}}, {far_spot, {-limit, 0}}};
    for (const Case& c : cases) {
        auto* plane = scn->player_node();
        plane->set_global_position(scn->world_node()->to_global(c.at));
        // Long enough for the half-second refresh to pick up the plane's new place.
        ui.frames(40);
        // Back to zero, so the offset checked below can only come from opening the panel.
        map->set_picture_position({0, 0});
        scn->map_toggle();
        ASSERT_TRUE(is_shown(panel));
        EXPECT_NEAR(map->picture_position().x, c.picture.x, 0.5f);
        EXPECT_NEAR(map->picture_position().y, c.picture.y, 0.5f);
        // Closed again so that the next case's toggle opens it.
        scn->close_map();
    }
}

TEST_F(MapPanel, RecenterPropertyRecentresAndReadsWhetherTheViewStillIs) {
    ASSERT_NE(fly("route"), nullptr);
    ASSERT_NE(map, nullptr);
    scn->player_node()->set_global_position(scn->world_node()->to_global(glm::vec3(3000, 10, -2000)));
    ui.frames(40);
    map->set_picture_position({0, 0});
    // The plane is away from the origin, so a picture at (0, 0) is not centred on it.
    EXPECT_EQ(map->get_property("recenter"), false);
    // False is accepted as a value, hence the true result, but it moves nothing.
    EXPECT_TRUE(map->set_property("recenter", false));
    EXPECT_EQ(map->picture_position(), glm::vec2(0.0f)) << "false leaves the view alone";
    // The integer 1 is refused: the property takes a bool and does not convert.
    EXPECT_FALSE(map->set_property("recenter", 1));
    EXPECT_EQ(map->picture_position(), glm::vec2(0.0f));

    EXPECT_TRUE(map->set_property("recenter", true));
    const float s = map->scale();
    EXPECT_NEAR(map->picture_position().x, -30 * s, 0.5f);
    EXPECT_NEAR(map->picture_position().y, 20 * s, 0.5f);
    EXPECT_EQ(map->get_property("recenter"), true);
    // Ten units to the side are enough to end the centred state; the property reads the present
    // view, not the last value set.
    map->set_picture_position(map->picture_position() + glm::vec2(10, 0));
    EXPECT_EQ(map->get_property("recenter"), false) << "moved away since";
}

TEST_F(MapPanel, DraggingMovesThePictureOnlyWhileTheButtonIsHeld) {
    ASSERT_NE(fly("route"), nullptr);
    ASSERT_NE(map, nullptr);
    ui.frames(2);
    map->set_picture_position({0, 0});
    using T = orv::InputEventType;
    orv::InputEvent e = mouse(T::MouseMotion, {300, 300});
    map->gui_input(e);
    EXPECT_EQ(map->picture_position(), glm::vec2(0.0f)) << "no button, no drag";
    e = mouse(T::MouseButton, {300, 300}, true);
    map->gui_input(e);
    EXPECT_TRUE(e.handled);
    EXPECT_TRUE(map->dragging());
    for (glm::vec2 to : {glm::vec2(330, 290), glm::vec2(350, 250)}) {
        e = mouse(T::MouseMotion, to);
        map->gui_input(e);
        EXPECT_TRUE(e.handled);
    }
    // The steps (30, -10) and (20, -40) add up to (50, -50). The picture goes with the pointer, by
    // new minus previous.
    EXPECT_EQ(map->picture_position(), glm::vec2(50, -50));
    // Far beyond the limit: held at a quarter of the drawn width.
    e = mouse(T::MouseMotion, {350 + 100000.0f, 250});
    map->gui_input(e);
    EXPECT_FLOAT_EQ(map->picture_position().x, map->map_size() / 4.0f);
    // Released at (0, 0), far from the last motion, to show by the next checks that later motion
    // finds no drag to continue.
    e = mouse(T::MouseButton, {0, 0}, false);
    map->gui_input(e);
    EXPECT_FALSE(map->dragging());
    const glm::vec2 held = map->picture_position();
    e = mouse(T::MouseMotion, {10, 10});
    map->gui_input(e);
    EXPECT_EQ(map->picture_position(), held);
}

// --- what the picture carries ---------------------------------------------------------------

TEST_F(MapPanel, AirportsComeFirstAndOthersIconsMoveWithThePicture) {
    ASSERT_NE(fly("route"), nullptr);
    ASSERT_NE(map, nullptr);
    orv::Sprite2D* pic = map->picture();
    ASSERT_NE(pic, nullptr);
    const std::vector<const Place*> places = gm->_dataPlaces.of_map("Scena_SEA");
    ASSERT_FALSE(places.empty());
    for (size_t i = 0; i < places.size(); ++i) {
        // The marker's index among the children must equal the airport's index in of_map, so
        // anything else under the picture has to come after the airports.
        auto* marker = dynamic_cast<orv::Node2D*>(pic->child(static_cast<int>(i)));
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->name(), "place_" + places[i]->CODE);
        EXPECT_EQ(marker->position, map_point(places[i]->POSITION));
        auto* rwy = marker->get_node_as<orv::Node2D>("rwy");
        ASSERT_NE(rwy, nullptr);
        // The runway course is kept as text, so it is parsed before it is compared as degrees.
        EXPECT_FLOAT_EQ(rwy->rotation_degrees, static_cast<float>(std::stoi(places[i]->RWYCOURSE)));
        auto* adf = map->get_node_as<orv::Label>("Labels/" + places[i]->CODE + "/LabelADF");
        ASSERT_NE(adf, nullptr);
        EXPECT_EQ(adf->text(), places[i]->adf_text());
    }
    // An icon another script adds under the picture is drawn at its map point.
    auto* ai = pic->add<orv::Sprite2D>("ai0");
    // Set in map units, like the airports, not in screen units.
    ai->position = {10, 20};
    map->set_picture_position({-40, 24});
    ui.frames(1);
    const glm::vec2 centre = map->get_node_as<orv::Node2D>("Centre")->global_position();
    // The picture's own offset is added unscaled, while the icon's place is multiplied by the
    // scale. At scale 4 the icon sits at (-40, 24) plus (40, 80), so (0, 104) from the centre.
    const glm::vec2 expected = centre + glm::vec2(-40, 24) + glm::vec2(10, 20) * map->scale();
    EXPECT_NEAR(ai->global_position().x, expected.x, 1e-3f);
    EXPECT_NEAR(ai->global_position().y, expected.y, 1e-3f);
}

TEST_F(MapPanel, RouteLayerFollowsTheFlightModeAndAtc) {
    struct Case {
        const char* mode;
        bool atc, layer, line;
    };
    // The layer goes by the flight mode and the line by ATC, each on its own: in the free case the
    // line's flag is on although its layer is hidden.
    const Case cases[] = {
        {"route", true, true, true}, {"route", false, true, false}, {"free", true, false, true}};
    for (const Case& c : cases) {
        gm->ATCMode = c.atc;
        ASSERT_NE(fly(c.mode), nullptr);
        // Set again after the flight opens, so set_mapa builds with the case's value whatever
        // opening the scene did to it.
        gm->ATCMode = c.atc;
        map->set_mapa();
        ui.frames(2);
        // Looked up anew for each case, since every fly() opens a scene with its own map.
        auto* layer = map->picture()->get_node_as<orv::Node2D>("wps");
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->visible(), c.layer) << c.mode << c.atc;
        EXPECT_EQ(layer->get_node_as<orv::Node2D>("line")->visible(), c.line) << c.mode << c.atc;
        // The line is itself a child of the layer, so only a count above one shows that there are
        // markers too.
        EXPECT_GT(layer->child_count(), 1) << "the waypoint markers are there";
    }
}

}  // namespace
