// Traffic in the flight scene: the manager's draws over several seeds, the
// fleet planes beside the flown one, one AI plane flown to the runway at game
// speed, a crash, the traffic list's distances, the info box and the result
// sheet's fleet rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "flight_game_fixture.h"
#include "game/data/fleet.h"
#include "game/gplay/arrival/ArrivingManager.h"
#include "game/gplay/traffic/AIManager.h"
#include "game/gplay/traffic/rules/traffic_rules.h"
#include "game/plane/ai/AIComander.h"
#include "game/plane/ai/FS_AI.h"
#include "game/plane/model/flight_attitude.h"
#include "orv/physics/area_3d.h"
#include "orv/physics/collision_shape_3d.h"
#include "orv/ui/controls.h"

using namespace orvanta;

namespace {

// Goes into company_ID before each test flies. Other tests rely on it too: no drawn airline may
// equal it, and the player's logo is expected as lgo3.png.
constexpr int kPlayerAirline = 3;

class TrafficFlight : public flighttest::FlightTest {
protected:
    void SetUp() override {
        FlightTest::SetUp();
        gm->data["company_ID"] = kPlayerAirline;
    }
    // Adds an airliner to the fleet; returns its slot.
    int buy(int plane_id) {
        // The prefix takes the size before the add and the return value the size after it less
        // one, so both carry the same number: with three slots present the new plane is "PR-3" in
        // slot 3. Callers keep the returned slot instead of counting from 0.
        Fleet fleet(gm->data);
        FleetSlot s;
        s.id = plane_id;
        s.condition = {100.0, 100.0, 100.0};
        s.crew = {"0/1/2/3/4/5/60/70/80/0", "0/1/2/3/4/5/60/70/80/0", "0/1/2/3/4/5/60/70/80",
                  "0/1/2/3/4/5/60/70/80"};
        s.prefix = "PR-" + std::to_string(fleet.size());
        fleet.add(s);
        return static_cast<int>(fleet.size()) - 1;
    }
    // The map's routes in list order.
    std::vector<int> map_routes(const std::string& map = "Scena_SEA") const {
        // Holds indices into gm->routes(), the numbers that fleetRoutes takes, not the routes' own
        // IDs.
        std::vector<int> r;
        for (size_t i = 0; i < gm->routes().size(); ++i)
            if (gm->routes()[i].MAP == map) r.push_back(static_cast<int>(i));
        return r;
    }
    void frames(int n) { ui.frames(n); }
    // Looked up in the current scene on each call, so a test that flies twice gets the second
    // flight's manager. A pointer kept from before belongs to the earlier scene.
    AIManager* manager() const {
        return dynamic_cast<AIManager*>(scn->world_node()->find_child("AIManager"));
    }
    // Keeps the order of aiPlanes but skips handles that are no longer valid. An index into this
    // list therefore matches the manager's parallel lists only while all handles are valid.
    std::vector<FS_AI*> planes() const {
        std::vector<FS_AI*> v;
        for (const auto& h : manager()->aiPlanes)
            if (h.valid()) v.push_back(h.get());
        return v;
    }
    static AIComander* pilot_of(FS_AI* p) { return p->get_node_as<AIComander>("AIComander"); }
    // Opens the flight and lets the traffic join it (one deferred pass).
    Scn_Scene* fly_with_traffic(const std::string& mode = "route", const std::string& plane = "A319") {
        // Clears the route chosen by an earlier flight in the same test, since gm lives on from
        // one flight to the next.
        gm->route_selected = -1;
        Scn_Scene* s = fly(mode, plane);
        if (s) frames(2);
        return s;
    }
    // A missing node also ends here, because dynamic_cast of null gives null. A wrong path thus
    // fails the text comparison instead of crashing the test.
    std::string text(orv::Node* n) const {
        if (auto* l = dynamic_cast<orv::Label*>(n)) return l->text();
        return "<none>";
    }
    bool in_cycle(const std::string& name) const {
        return std::find(scn->cycleCam.begin(), scn->cycleCam.end(), name) != scn->cycleCam.end();
    }
};

TEST_F(TrafficFlight, OtherAirlinesOverSeveralSeeds) {
    std::set<size_t> counts;
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        // Seeded before the scene opens, as the traffic is drawn while the flight starts. Seeding
        // later would leave the draw dependent on the previous round.
        gm->rng.seed(seed);
        ASSERT_NE(fly_with_traffic("free"), nullptr);
        AIManager* m = manager();
        ASSERT_NE(m, nullptr);
        // A new career flies private planes only: all traffic is other airlines'.
        EXPECT_TRUE(m->fleetList.empty());
        const size_t n = m->otherList.size();
        EXPECT_GE(n, 1u);
        EXPECT_LE(n, 7u);
        counts.insert(n);
        // These lists run parallel to otherList. The sizes are asserted, not just expected,
        // because the loop below indexes them all with i.
        ASSERT_EQ(m->otherCpy.size(), n);
        ASSERT_EQ(m->otherRoutes.size(), n);
        ASSERT_EQ(m->other_aiPssgrs.size(), n);
        for (size_t i = 0; i < n; ++i) {
            EXPECT_NE(m->otherCpy[i], 0);
            EXPECT_NE(m->otherCpy[i], kPlayerAirline);
            EXPECT_TRUE(std::count(m->allNonPrivate.begin(), m->allNonPrivate.end(), m->otherList[i]));
            EXPECT_EQ(gm->routes()[static_cast<size_t>(m->otherRoutes[i])].MAP, "Scena_SEA");
        }
        // Every plane is in the world, in the cycle under a unique name, and drawn at escala x 0.15.
        std::set<std::string> names;
        // The name goes into the set first, so names.size() - 1 is the index of the current plane:
        // 0 for the first, 1 for the second. This holds only while names are unique; a duplicate
        // would shift the index and also fail the size check after the loop.
        for (FS_AI* p : planes()) {
            names.insert(p->name());
            EXPECT_TRUE(in_cycle(p->name()));
            EXPECT_EQ(p->parent(), scn->world_node());
            EXPECT_NEAR(orv::basis_scale(p->transform().basis).x, p->escala * 0.15, 1e-5) << p->name();
            EXPECT_TRUE(pilot_of(p)->otherAI);
            EXPECT_EQ(pilot_of(p)->cpy, m->otherCpy[names.size() - 1]);
        }
        EXPECT_EQ(names.size(), n);
        // Equal to n, so the cycle holds the traffic planes alone and the flown plane has no entry
        // in it.
        EXPECT_EQ(scn->cycleCam.size(), n);
        EXPECT_EQ(m->aiIcons.size(), n);
    }
    EXPECT_GE(counts.size(), 3u) << "the count is drawn, not fixed";
}

// Flies the same three-plane fleet three times and changes only the flown plane, to show which
// slot the manager leaves out and that it filters a copy, not the list in gm.
TEST_F(TrafficFlight, FleetPlanesBesideTheFlownOne) {
    const int a = buy(0), b = buy(3), c = buy(8);  // CV240, Fokker70, A319
    const std::vector<int> routes = map_routes();
    ASSERT_GE(routes.size(), 3u);
    struct Case {
        const char* what;
        const char* plane;
        // A slot number as returned by buy(), not a position in fleetList. For the private plane
        // it must not remove anything from the traffic.
        int flown_slot;
        std::vector<int> flying;
    };
    const Case cases[] = {
        {"a private plane: every airliner flies", "Bae-Hawk", 0, {a, b, c}},
        {"the flown airliner stays out, found by its slot", "Fokker70", b, {a, c}},
        {"also when it is the last", "A319", c, {a, b}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        gm->fleetList = {a, b, c};
        gm->fleetRoutes = {routes[0], routes[1], routes[2]};
        gm->arrayIDX = k.flown_slot;
        // Position 0 is plane a. If the manager went by this value, the second case would give {b,
        // c} instead of {a, c}.
        gm->playerinFleet = 0;  // a free flight leaves this stale
        ASSERT_NE(fly_with_traffic("free", k.plane), nullptr);
        AIManager* m = manager();
        EXPECT_EQ(m->fleetList, k.flying);
        ASSERT_EQ(m->my_aiPssgrs.size(), k.flying.size());
        EXPECT_EQ(gm->fleetList, (std::vector<int>{a, b, c})) << "the shared list is untouched";
        EXPECT_EQ(gm->fleetRoutes.size(), 3u);
        const std::vector<FS_AI*> ps = planes();
        // At least, not exactly: planes of other airlines may follow. The fleet's planes come
        // first, which is why ps[i] can be paired with flying[i] below.
        ASSERT_GE(ps.size(), k.flying.size());
        for (size_t i = 0; i < k.flying.size(); ++i) {
            const int model = static_cast<int>(*FleetView(gm->data).plane_id_number(k.flying[i]));
            EXPECT_EQ(ps[i]->planeID, model);
            EXPECT_EQ(ps[i]->name().rfind("AI_", 0), 0u);
            // Compares the last two characters, which is enough for a one-digit index such as
            // "_2".
            EXPECT_EQ(ps[i]->name().substr(ps[i]->name().size() - 2), "_" + std::to_string(i));
            EXPECT_FALSE(pilot_of(ps[i])->otherAI);
            EXPECT_EQ(pilot_of(ps[i])->cpy, kPlayerAirline);
            EXPECT_EQ(pilot_of(ps[i])->pssgrs, m->my_aiPssgrs[i]);
        }
    }
}

// A short route that ends at the destination's approach: point 1 well before
// WP3 on the runway's axis, point 2 just before it.
struct ApproachRoute {
    // Stays at -1 when the runway nodes are not found; the caller asserts on that before it uses
    // the route.
    int index = -1;
    std::string end;
};
// Needs a loaded world to read the runway from, so the caller opens a flight first, adds the route
// and then opens the flight again to have a plane use it.
ApproachRoute add_approach_route(GameManager& g, orv::Node3D& world, const std::string& code) {
    auto* wp3 = world.get_node_as<orv::Node3D>(code + "/AI_RWY/landing/WP3");
    auto* wp0 = world.get_node_as<orv::Node3D>(code + "/AI_RWY/landing/WP0");
    if (!wp3 || !wp0) return {};
    // Taken in the world node's own coordinates, because the flight shifts the world to the origin
    // and global positions would change with it.
    const glm::vec3 p3 = world.to_local(wp3->global_position()), p0 = world.to_local(wp0->global_position());
    // Unit vector along the runway from WP3 towards WP0 with the height left out, so subtracting a
    // multiple of it moves back along the approach without climbing or sinking.
    const glm::vec3 dir = glm::normalize(glm::vec3(p0.x - p3.x, 0, p0.z - p3.z));
    Route r = g.routes().front();
    r.START = "XXX";
    r.END = code;
    r.MAP = "Scena_SEA";
    // The points lie 3000, 2200 and 700 units before WP3, and the last is WP0 itself. The first is
    // 100 and the third 10 above WP3, while the second gets the absolute height 100 just below.
    r.WAYPOINTS = {glm::dvec3(p3 - dir * 3000.0f) + glm::dvec3(0, 100, 0), glm::dvec3(p3 - dir * 2200.0f),
                   glm::dvec3(p3 - dir * 700.0f) + glm::dvec3(0, 10, 0), glm::dvec3(p0)};
    r.WAYPOINTS[1].y = 100;
    r.SPDTARGET = {1.5, 1.5, 1.4, 1.0};
    g.gmData_routes.push_back(r);
    g._dataRoutes.install(&g.gmData_routes);
    const int index = static_cast<int>(g.gmData_routes.size()) - 1;
    // The ID equals the position in the list, the same number that goes into fleetRoutes and comes
    // back as the pilot's local_route.
    g.gmData_routes.back().ID = index;
    return {index, code};
}

TEST_F(TrafficFlight, AnAiPlaneFliesToTheRunwayAndLeavesTheCycle) {
    const int slot = buy(8);  // an A319 of the fleet
    ASSERT_NE(fly_with_traffic("free", "Bae-Hawk"), nullptr);
    const ApproachRoute route = add_approach_route(*gm, *scn->world_node(), "VIC");
    ASSERT_GE(route.index, 0);
    // The same flight again, the fleet's A319 on that route.
    gm->fleetList = {slot};
    gm->fleetRoutes = {route.index};
    gm->arrayIDX = 0;
    gm->rng.seed(77);
    ASSERT_NE(fly_with_traffic("free", "Bae-Hawk"), nullptr);
    // The fleet's plane comes before other airlines' planes; the local_route check below confirms
    // that this is the right one.
    FS_AI* plane = planes().front();
    AIComander* pilot = pilot_of(plane);
    const std::string name = plane->name();
    ASSERT_EQ(pilot->local_route, route.index);
    ASSERT_TRUE(in_cycle(name));
    int arrivals = 0;
    pilot->arvd.connect(plane, [&] { ++arrivals; });
    // Both are latched during the loop, because the states they record are passing ones and need
    // not hold any more once the plane has arrived.
    bool final_leg = false, touched = false;
    // At game speed: 8 physics ticks to a frame, at most about 12 minutes.
    for (int i = 0; i < 60 * 60 * 12 / 8 && !pilot->arrived() && !pilot->destroyed(); ++i) {
        // One call advances 8/60 s. The limit is 60 * 60 * 12 / 8 = 5400 calls, and 5400 * 8/60 s
        // is 720 s, or 12 minutes.
        tree.iteration(8.0 / 60.0);
        final_leg = final_leg || pilot->final_leg();
        touched = touched || plane->flight().grounded;
    }
    EXPECT_FALSE(pilot->destroyed());
    ASSERT_TRUE(pilot->arrived());
    EXPECT_TRUE(final_leg);
    EXPECT_TRUE(touched) << "it came down on the runway";
    EXPECT_EQ(arrivals, 1);
    EXPECT_FALSE(in_cycle(name));
    EXPECT_FALSE(plane->visible());
    EXPECT_TRUE(plane->stopped());
    // It stays on the map and in the list.
    AIManager* m = manager();
    ASSERT_EQ(m->aiPlanes.front().get(), plane);
    ASSERT_TRUE(m->aiIcons.front().valid());
    // Row "1" is the player's, so the first traffic plane has row "2".
    orv::Node* row = scn->find_node("Lista")->find_child("2");
    ASSERT_NE(row, nullptr);
    m->refresh_list();
    const std::optional<double> km = m->distance_km(0);
    ASSERT_TRUE(km.has_value());
    EXPECT_EQ(text(row->get_node("HBox/dist")), distance_text(*km, true));
    // Collides with nothing, also after the world is shifted to the origin.
    const auto shapes_off = [&] {
        // Both ways of colliding are checked: one enabled shape or a layer other than 0 is enough
        // to fail.
        for (orv::CollisionShape3D* s : plane->shapes())
            if (!s->is_disabled()) return false;
        return plane->collision_layer() == 0u;
    };
    EXPECT_TRUE(shapes_off());
    // The pair of signals sent around a shift of the world: colliders off, then on again. The
    // second one must not bring back the shapes of a plane that has arrived.
    scn->desativaCollider.emit();
    scn->ativaCollider.emit();
    EXPECT_TRUE(shapes_off());
    const glm::vec3 at = plane->position();
    frames(30);
    EXPECT_EQ(plane->position(), at) << "stopped";
}

TEST_F(TrafficFlight, ACrashedPlaneStopsAndStaysInTheCycle) {
    gm->rng.seed(5);
    ASSERT_NE(fly_with_traffic("free"), nullptr);
    FS_AI* plane = planes().front();
    const std::string name = plane->name();
    // The plane has to be in view before the crash, because the check on cycleCount is about the
    // camera leaving a plane it was showing.
    scn->traffic_cycle();  // the traffic view shows the first plane
    ASSERT_TRUE(pilot_of(plane)->onFocus);
    const int count_before = scn->cycleCount;
    plane->calldestruct(false);
    EXPECT_TRUE(pilot_of(plane)->destroyed());
    EXPECT_FALSE(pilot_of(plane)->arrived());
    EXPECT_FALSE(plane->visible());
    // Unlike an arrival, which takes the name out of the cycle, a crash leaves it in.
    EXPECT_TRUE(in_cycle(name));
    EXPECT_EQ(scn->cycleCount, count_before + 1) << "the camera moved on by itself";
    scn->ativaCollider.emit();
    for (orv::CollisionShape3D* s : plane->shapes()) EXPECT_TRUE(s->is_disabled());
}

TEST_F(TrafficFlight, ListDistancesToEachDestinationsBeacon) {
    gm->rng.seed(9);
    ASSERT_NE(fly_with_traffic("route"), nullptr);
    AIManager* m = manager();
    FS_AI* plane = planes().front();
    const Place* to = gm->get_to(m->ai_routes.front());
    ASSERT_NE(to, nullptr);
    auto* beacon = scn->world_node()->get_node_as<orv::Node3D>("ADF/" + to->beacon_node());
    ASSERT_NE(beacon, nullptr);
    orv::Node* row = scn->find_node("Lista")->find_child("2");
    ASSERT_NE(row, nullptr);
    struct Case {
        // Horizontal offset from the beacon in scene units, applied along the z axis.
        float dx;
        const char* text;
    };
    // One unit counts as 0.015 km: 1000 gives 15.00 and 133.4 gives 2.001, shown as 2.00. At 120
    // it would be 1.8 km, which already reads ARRIVED.
    const Case cases[] = {{1000.0f, "15.00 KM"}, {133.4f, "2.00 KM"}, {120.0f, "ARRIVED"}, {0.0f, "ARRIVED"}};
    for (const Case& c : cases) {
        // The 50 units of height must not count. Included, the first case would be about 1001.2
        // units and show 15.02 KM.
        plane->set_global_position(beacon->global_position() + glm::vec3(0.0f, 50.0f, c.dx));
        m->refresh_list();
        EXPECT_EQ(text(row->get_node("HBox/dest")), "-> " + to->CODE);
        EXPECT_EQ(text(row->get_node("HBox/dist")), c.text) << c.dx;
    }
    // The first row is the player's.
    orv::Node* first = scn->find_node("Lista")->find_child("1");
    EXPECT_EQ(text(first->get_node("HBox/dest")), "-> " + m->playerDestino);
    EXPECT_EQ(m->playerDestino, gm->get_to(gm->route_selected)->CODE);
    auto* logo = first->get_node_as<orv::TextureRect>("HBox/logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->get_property("texture"), orv::Value("Assets/UI/logos/lgo3.png"));
}

TEST_F(TrafficFlight, InfoBoxOfThePlaneInView) {
    gm->rng.seed(3);
    ASSERT_NE(fly_with_traffic("route"), nullptr);
    const std::vector<FS_AI*> ps = planes();
    // Bounded by the number of planes as well, since the draw may give fewer than three.
    for (size_t i = 0; i < ps.size() && i < 3; ++i) {
        scn->traffic_cycle();
        FS_AI* p = dynamic_cast<FS_AI*>(scn->focus_plane());
        ASSERT_NE(p, nullptr);
        AIComander* pilot = pilot_of(p);
        EXPECT_TRUE(pilot->onFocus);
        // Focus is exclusive: stepping the camera on must also take it away from the plane shown
        // before.
        for (FS_AI* other : ps) {
            if (other != p) {
                EXPECT_FALSE(pilot_of(other)->onFocus);
            }
        }
        orv::Node* box = scn->find_node("PanelAI");
        EXPECT_EQ(text(box->get_node("VBox/HBox/VBox/LabelPlane")), pilot->nome);
        EXPECT_EQ(text(box->get_node("VBox/HBox/VBox/LabelPssgrs")),
                  "Passengers: " + std::to_string(pilot->pssgrs));
        EXPECT_EQ(text(box->get_node("VBox/HBox/VBox/LabelTo")), "to -> " + pilot->destino);
        // Only the start is compared, because the number after it depends on the engine at that
        // moment.
        EXPECT_EQ(text(box->get_node("VBox/HBox/VBox/LabelPush")).rfind("RPM: ", 0), 0u);
        EXPECT_EQ(box->get_node("VBox/HBox/Panel/lgotex")->get_property("texture"),
                  orv::Value("Assets/UI/logos/lgo" + std::to_string(pilot->cpy) + ".png"));
    }
}

TEST_F(TrafficFlight, ResultSheetBooksTwoFleetPlanesInTheAir) {
    const int a = buy(8), b = buy(0), c = buy(3);
    const std::vector<int> routes = map_routes();
    gm->fleetList = {a, b, c};
    gm->fleetRoutes = {routes[0], routes[1], routes[2]};
    // The flown A319 is slot a, at position 0 of fleetList, so arrayIDX and playerinFleet describe
    // the same plane in two ways.
    gm->arrayIDX = a;
    gm->playerinFleet = 0;
    gm->passagersCount = 50;
    gm->earnings = 1000;
    gm->crewAtt = 60;
    ASSERT_NE(fly_with_traffic("route", "A319"), nullptr);
    AIManager* m = manager();
    ASSERT_EQ(m->fleetList, (std::vector<int>{b, c}));
    // Long enough for the flight to run but too short for a landing, so the sheet has to book
    // planes that have not arrived.
    frames(60);  // both still in the air
    for (size_t i = 0; i < 2; ++i) EXPECT_FALSE(pilot_of(planes()[i])->arrived());
    auto* am = dynamic_cast<ArrivingManager*>(scn->world_node()->find_child("ArrivingManager"));
    ASSERT_NE(am, nullptr);
    am->arrived_routeFlight();
    // The result sheet's list is "lista" in lower case; "Lista" is the in-flight traffic list.
    orv::Node* list = scn->find_node("lista");
    ASSERT_NE(list, nullptr);
    for (size_t i = 0; i < 2; ++i) {
        orv::Node* row = list->find_child(std::to_string(i + 2));
        ASSERT_NE(row, nullptr) << i;
        EXPECT_EQ(text(row->get_node("PssgLBL")), std::to_string(m->my_aiPssgrs[i]));
        // The manager's lists leave out the flown plane but gm->fleetRoutes still has it at
        // position 0, hence i + 1 here and plain i for the passengers.
        EXPECT_EQ(text(row->get_node("ToLBL")), "-> " + gm->get_to(gm->fleetRoutes[i + 1])->CODE);
    }
    // Rows end at "3": the player and two fleet planes. Other airlines' traffic gets no row.
    EXPECT_EQ(list->find_child("4"), nullptr);
}

}  // namespace
