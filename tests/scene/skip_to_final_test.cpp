// Skip to final in a real route flight: the fifth waypoint from the end
// offers the panel; "skip" plays its animation, which puts the plane on the
// destination's final approach configured for the landing; "continue" hides
// the panel for the rest of the flight, and the waypoint that offers it
// again finds it still there and is told no. The runway marker shows only
// on phones, only at the destination, only after the skip.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "flight_game_fixture.h"
#include "game/data/game_manager.h"
#include "game/gplay/route/SkipToFinal.h"
#include "game/gplay/route/WP.h"
#include "game/gplay/route/rules/final_approach.h"
#include "game/gplay/scene/Scn_Scene.h"
#include "game/plane/parts/FS.h"
#include "orv/scene3d/camera3d.h"
#include "orv/scene3d/node3d.h"
#include "orv/ui/controls.h"

namespace {

using namespace orvanta;

constexpr const char* kPanel = "CanvasTop/SkipToFinal";

class SkipToFinalFlight : public flighttest::FlightTest {
protected:
    void SetUp() override {
        FlightTest::SetUp();
        if (HasFatalFailure()) return;
        gm->run_route_generator();
        // A route of Scena_SEA long enough to offer the skip.
        int pick = -1;
        const auto& routes = gm->routes();
        for (size_t i = 1; i < routes.size() && pick < 0; ++i)
            if (routes[i].MAP == "Scena_SEA" && routes[i].WAYPOINTS.size() >= 6) pick = static_cast<int>(i);
        ASSERT_GE(pick, 0);
        FlightLaunch l;
        l.map = "Scena_SEA";
        l.mode = "route";
        l.plane = "A319";
        l.route = pick;
        ASSERT_NE(open(l), nullptr);
        gm->CoPilot_Mode = true;
        plane_ = dynamic_cast<FS*>(scn->player_node());
        panel_ = dynamic_cast<SkipToFinal*>(scn->get_node(kPanel));
        ASSERT_NE(plane_, nullptr);
        ASSERT_NE(panel_, nullptr) << "the skip panel carries its script";
        route_ = *gm->_dataRoutes.at(gm->route_selected);
        N_ = static_cast<int>(route_.WAYPOINTS.size());
        ui.frames(5);
    }
    // The plane flown into the waypoint trigger of route point n.
    void enter_point(int n) {
        orv::Transform3D t = plane_->transform();
        t.origin = glm::vec3(route_.WAYPOINTS[static_cast<size_t>(n)]);
        plane_->set_transform(t);
        ui.frames(3);
    }
    glm::vec3 in_world(const orv::Node3D* n) const {
        return scn->world_node()->global_transform().xform_inv(n->global_position());
    }
    orv::Node3D* approach(int n) const {
        return scn->world_node()->get_node_as<orv::Node3D>(route_.END + "/AI_RWY/landing/WP" +
                                                           std::to_string(n));
    }
    RunwayMark* mark(const std::string& code) const {
        return scn->world_node()->get_node_as<RunwayMark>(code + "/AI_RWY/landing/RunwayMark");
    }
    bool panel_shown() const { return panel_->visible(); }

    FS* plane_ = nullptr;
    SkipToFinal* panel_ = nullptr;
    Route route_;
    int N_ = 0;
};

TEST_F(SkipToFinalFlight, OfferedAtTheFifthPointFromTheEndOnly) {
    EXPECT_FALSE(panel_shown());
    enter_point(N_ - 6);
    EXPECT_FALSE(panel_shown()) << "not at the sixth point from the end";
    enter_point(N_ - 5);
    EXPECT_TRUE(panel_shown());
}

TEST_F(SkipToFinalFlight, SkipPutsThePlaneOnTheFinalApproachConfiguredForLanding) {
    enter_point(N_ - 5);
    ASSERT_TRUE(panel_shown());
    const glm::vec3 wp3 = in_world(approach(3)), wp0 = in_world(approach(0));
    const float scale = orv::basis_scale(plane_->transform().basis).x;
    ASSERT_TRUE(ui.click(std::string(kPanel) + "/Box/skip"));
    // The animation chooses the moment; the plane moves on it.
    for (int i = 0; i < 120 && !panel_->skipped; ++i) ui.frames();
    ASSERT_TRUE(panel_->skipped);
    // Where it was put: the same as the placement rule, read before it flies on.
    const orv::Transform3D want = final_approach::placement(wp3, wp0, scale);
    const glm::vec3 at = scn->world_node()->global_transform().xform_inv(plane_->global_position());
    EXPECT_LT(glm::distance(at, want.origin), 12.0f) << "within a few frames' flight of the placement";
    const glm::vec3 off = at - wp3;
    const glm::vec3 d = final_approach::approach_direction(wp3, wp0);
    EXPECT_NEAR(glm::dot(glm::vec3(off.x, 0, off.z), d), -492.4, 15.0);
    EXPECT_NEAR(off.y, 101.8, 6.0);
    EXPECT_NEAR(orv::basis_scale(plane_->transform().basis).x, scale, 1e-4f) << "the plane keeps its size";
    EXPECT_FALSE(gm->CoPilot_Mode);
    EXPECT_DOUBLE_EQ(plane_->push, final_approach::kThrottle);
    EXPECT_DOUBLE_EQ(plane_->currentFlap, final_approach::kFlaps);
    EXPECT_DOUBLE_EQ(plane_->speed, final_approach::kSpeed);
    EXPECT_TRUE(gm->finalLeg);
    EXPECT_FALSE(scn->canCall2) << "the co-pilot's call is made once";
    ASSERT_NE(mark(route_.END), nullptr);
    EXPECT_TRUE(mark(route_.END)->canShow);
    EXPECT_FALSE(mark(route_.START)->canShow);
    // The panel closes at the end of its animation and is not offered again.
    for (int i = 0; i < 200 && panel_shown(); ++i) ui.frames();
    EXPECT_FALSE(panel_shown());
    EXPECT_FALSE(panel_->can_offer());
}

TEST_F(SkipToFinalFlight, ContinueHidesThePanelThatTheWaypointStillReaches) {
    enter_point(N_ - 5);
    ASSERT_TRUE(ui.click(std::string(kPanel) + "/Box/continue"));
    ui.frames(2);
    ASSERT_EQ(scn->get_node(kPanel), panel_) << "kept, not freed";
    EXPECT_FALSE(panel_shown());
    // Back through the offering point: the waypoint asks the panel and is told no.
    enter_point(N_ - 6);
    enter_point(N_ - 5);
    ui.frames(3);
    EXPECT_FALSE(panel_shown());
    EXPECT_FALSE(panel_->skipped);
    EXPECT_FALSE(gm->finalLeg) << "nothing moved";
}

TEST_F(SkipToFinalFlight, TheRunwayMarkerShowsOnPhonesAtTheDestinationAfterTheSkip) {
    RunwayMark* dest = mark(route_.END);
    RunwayMark* start = mark(route_.START);
    ASSERT_TRUE(dest && start);
    EXPECT_EQ(dest->airport, route_.END);
    // The pilot's own view, from the cockpit.
    ASSERT_TRUE(scn->cam1.valid());
    scn->cam1->make_current();
    struct Case {
        bool phone;
        bool can_show;
        bool dest_shown;
    };
    for (const Case& c : {Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
        gm->mobile = c.phone;
        dest->canShow = start->canShow = c.can_show;
        // Face the destination's runway from its approach, so the marker is in view.
        const orv::Transform3D t = final_approach::placement(in_world(approach(3)), in_world(approach(0)),
                                                             orv::basis_scale(plane_->transform().basis).x);
        plane_->set_transform(t);
        ui.frames(2);
        EXPECT_FALSE(start->visible()) << "only the destination's marker";
        if (c.dest_shown) {
            EXPECT_TRUE(dest->visible() && dest->sprite()->visible()) << "in view, it follows its point";
        } else {
            EXPECT_FALSE(dest->visible()) << c.phone << c.can_show;
        }
    }
}

}  // namespace
