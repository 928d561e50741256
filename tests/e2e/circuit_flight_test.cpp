// A follow-path flight end to end, headless: the flight selection's
// follow-path mode opens the flight scene with training circuit 1 at the
// start airport; after the intro card a scripted test pilot, pressing only
// the game's input actions, takes off through the first ring, flies the
// rings in order round the airfield (gear up after the climb-out, gear and
// flaps down on final), lands through the last ring and stops. The circuit
// grants its XP at the set rings, sets the throttle at two of them, ticks the
// circuit check list and ends the flight in the achievement card, which adds
// the circuit's XP to the career.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "../scene/flight_game_fixture.h"
#include "game/data/fleet.h"
#include "game/data/scene_paths.h"
#include "game/gplay/arrival/AchievePanel.h"
#include "game/gplay/arrival/ArrivingManager.h"
#include "game/gplay/circuits/Circuit.h"
#include "game/gplay/circuits/TotheGround.h"
#include "game/gplay/hud/CheckList.h"
#include "game/gplay/route/rules/waypoint_rules.h"
#include "game/plane/parts/FS.h"
#include "game/screens/Scn_Slct_Plane.h"
#include "game/screens/rules/menu_rules.h"
#include "route_pilot.h"

namespace {

using namespace orvanta;

constexpr const char* kCard = "CanvasTop/AchievePanel";
constexpr const char* kCardButton = "CanvasTop/AchievePanel/btn_goTraining";

// Flies the rings of a circuit: towards the next ring, on the straight line
// from the ring just passed to it; after the last airborne ring, down the
// runway's centre line to the touch-down, the flare and the roll-out.
class CircuitPilot {
public:
    enum Phase { Roll, Rings, Final, Flare, Rollout, Stopped };

    const orvtest::PilotIntent& decide(const FS& p, const Circuit& c) {
        const orv::Transform3D& frame = c.transform();  // the circuit in World's coordinates
        const glm::vec3 here = frame.xform_inv(p.xform.origin);
        const glm::vec2 at{p.xform.origin.x, p.xform.origin.z};
        if (glm::distance(at, last_at_) > 0.5f) {
            track_ = compass_bearing(last_at_, at);
            last_at_ = at;
        }
        const double ground = frame.origin.y;  // the runway's height
        const double above = p.xform.origin.y - ground;
        orvtest::PilotIntent& w = want_;
        w = orvtest::PilotIntent{};
        if (phase == Rings && c.active == c.ring_count() && c.collected < c.ring_count()) phase = Final;
        switch (phase) {
            case Roll:
                // Along the centre line: the wind sets a rolling plane off the strip.
                w.push = 1;
                steer_to(p, at, frame, here.z + 15.0f, -here.x * 1.5f);
                if (p.speedKPH > p.stollSPD * 1.45) phase = Rings;
                break;
            case Rings: {
                const TotheGround* next = c.ring(c.active);
                const TotheGround* last = c.ring(c.active - 1);
                const glm::vec3 to = world_point(c, next);
                const glm::vec3 from = last ? world_point(c, last) : p.xform.origin;
                head_for(p, at, {to.x, to.z});
                // On the line from the last ring to the next, a little ahead of the plane.
                const glm::vec2 leg{to.x - from.x, to.z - from.z};
                const float len = std::max(1.0f, glm::length(leg));
                const float done = std::clamp(
                    glm::dot(at - glm::vec2{from.x, from.z}, leg) / (len * len) + 0.1f, 0.0f, 1.0f);
                const double target = from.y + (to.y - from.y) * done;
                w.pitch = std::clamp(-(target - p.xform.origin.y) / 4.0, -8.0, 8.0);
                // Until the circuit takes the throttle the pilot cruises, then keeps what it set.
                w.push = c.active < c.settings.cPush60 ? (p.speedKPH < p.stollSPD * 1.4 ? 1.0 : 0.7) : p.push;
                if (p.speedKPH < p.stollSPD * 1.25) w.push = std::max(w.push, 0.6);
                break;
            }
            case Final: {
                // The centre line ahead, and a slope down to 30 ft over the touch-down point.
                aim(p, at, frame, here.z + 150.0f);
                const double target_ft = 30.0 + std::max(0.0, -static_cast<double>(here.z)) * 0.33;
                w.pitch = std::clamp(-(target_ft - above * 25.0) / 30.0, -8.0, 8.0);
                const double v = p.speedKPH / p.stollSPD;
                w.push = v > 1.4 ? 0.3 : (v > 1.28 ? 0.6 : 1.0);
                if (above * 25.0 < 15.0 || here.z > -20.0f) phase = Flare;
                break;
            }
            case Flare:
                aim(p, at, frame, here.z + 150.0f, true);
                w.pitch = above * 25.0 > 15.0 ? 1.5 : -1.0;
                w.push = 0;
                if (p.grounded) phase = Rollout;
                break;
            case Rollout:
            case Stopped:
                w.brake = true;
                steer_to(p, at, frame, here.z + 30.0f);
                if (p.speedKPH < 1) phase = Stopped;
                break;
        }
        return want_;
    }

    Phase phase = Roll;

private:
    static glm::vec3 world_point(const Circuit& c, const TotheGround* r) {
        return c.transform().xform(r->position());
    }
    void head_for(const FS& p, glm::vec2 at, glm::vec2 to, bool by_nose = false) {
        if (glm::distance(at, to) < 1.0f) return;
        const double e =
            orvtest::heading_error(compass_bearing(at, to), p.grounded || by_nose ? p.hdg : track_);
        want_.roll = std::clamp(e * 1.5, -30.0, 30.0);
    }
    void aim(const FS& p, glm::vec2 at, const orv::Transform3D& frame, float z, bool by_nose = false) {
        const glm::vec3 w = frame.xform({0.0f, 0.0f, z});
        head_for(p, at, {w.x, w.z}, by_nose);
    }
    // Nose-wheel steering towards a point of the circuit's frame (x across, z along).
    void steer_to(const FS& p, glm::vec2 at, const orv::Transform3D& frame, float z, float x = 0.0f) {
        const glm::vec3 w = frame.xform({x, 0.0f, z});
        const double e = orvtest::heading_error(compass_bearing(at, {w.x, w.z}), p.hdg);
        const double rate = std::clamp(e * 6e-4, -0.008, 0.008);
        want_.steer = std::clamp((rate - p.rotaR) / 2e-4, -1.0, 1.0);
    }

    orvtest::PilotIntent want_;
    glm::vec2 last_at_{0.0f};
    double track_ = 0;
};

class CircuitFlightE2E : public flighttest::FlightTest {
protected:
    bool visible(const char* path) {
        auto* c = dynamic_cast<orv::CanvasItem*>(scn->get_node(path));
        return c && c->visible();
    }
    void tap(const char* action) {
        tree.input().action_press(action, 1.0f);
        ui.frames();
        tree.input().action_release(action);
        ui.frames();
    }
};

TEST_F(CircuitFlightE2E, OneRealCircuitFlownToTheLanding) {
    // A pilot past the first XP, with an A319 in the fleet, picks follow-path
    // on the flight selection, as the main menu leaves it.
    gm->data["player"]["xpPoints"] = 100;
    const std::string crew = "1/1/1/1/1/50/50/50/50";
    Fleet(gm->data).add({8, {95.0, 95.0, 95.0}, {crew, crew, crew, crew}, "PR-319"});
    gm->default_();
    gm->fleetList = airliner_slots(*gm);
    const double xp_before = player_xp(gm->data);
    ASSERT_TRUE(tree.change_scene_now(scenes::kSelectPlane));
    ui.frames(3);
    ASSERT_TRUE(ui.click(Scn_Slct_Plane::kFollowFlight));
    ASSERT_TRUE(ui.click(Scn_Slct_Plane::kNext));
    ASSERT_TRUE(ui.click(Scn_Slct_Plane::kGO));
    for (int i = 0; i < 300 && !dynamic_cast<Scn_Scene*>(tree.current_scene()); ++i) ui.frames();
    scn = dynamic_cast<Scn_Scene*>(tree.current_scene());
    ASSERT_NE(scn, nullptr) << "the follow-path flight opens";
    EXPECT_TRUE(gm->followPathMode);
    std::printf(
        "[ follow-path flight on %s in plane %d from %s ]\n", gm->map_selected.c_str(), gm->plane_selected,
        gm->_dataRoutes.at(gm->route_selected) ? gm->_dataRoutes.at(gm->route_selected)->START.c_str() : "?");
    orv::Node3D* world = scn->world_node();
    Circuit* circuit = nullptr;
    for (const auto& c : world->children())
        if (auto* each = dynamic_cast<Circuit*>(c.get())) circuit = each;
    ASSERT_NE(circuit, nullptr) << "the follow-path flight places a circuit";
    auto* plane = dynamic_cast<FS*>(world->find_child("player"));
    ASSERT_NE(plane, nullptr);
    auto* list = dynamic_cast<CheckList*>(scn->check_list.get());
    ASSERT_NE(list, nullptr);
    auto* arrival = dynamic_cast<ArrivingManager*>(world->find_child("ArrivingManager"));
    ASSERT_NE(arrival, nullptr);

    // The intro card, closed as a player does.
    for (int i = 0; i < 600 && !visible(kCard); ++i) ui.frames();
    ASSERT_TRUE(visible(kCard)) << "the follow-path intro";
    ui.frames(60);
    ASSERT_TRUE(ui.click(kCardButton));
    EXPECT_FALSE(visible(kCard));
    ASSERT_EQ(circuit->ring_count(), 12);
    EXPECT_EQ(circuit->active, 1);

    CircuitPilot pilot;
    orvtest::StrengthHands hands;
    bool gear_up = false, configured = false, push60_seen = false;
    int last_active = 1, tick = 0;
    const int kMaxTicks = 60 * 60 * 25;
    while (tick < kMaxTicks && !visible(kCard)) {
        hands.act(*plane, pilot.decide(*plane, *circuit), tree);
        ui.frames();
        ++tick;
        if (tick % 1800 == 0) {
            const glm::vec3 c = circuit->transform().xform_inv(plane->xform.origin);
            std::printf(
                "[ %.0f s: phase %d, %.0f ft, %.0f km/h (stall %.0f), throttle %.2f, at (%.0f, %.0f, %.0f) "
                "hdg %.0f rwy %d ]\n",
                tick / 60.0, pilot.phase, plane->alt, plane->speedKPH, plane->stollSPD, plane->push, c.x, c.y,
                c.z, plane->hdg, plane->on_runway);
        }
        if (circuit->active != last_active) {
            last_active = circuit->active;
            std::printf("[ ring %d passed at %.0f s: %.0f ft, %.0f kt, throttle %.2f ]\n",
                        circuit->active - 1, tick / 60.0, plane->alt, plane->speedKNT, plane->push);
            if (circuit->active == circuit->settings.cPush60) {
                push60_seen = true;
                EXPECT_DOUBLE_EQ(plane->push, plane->speedKNT > 380 ? 0.3 : 0.6) << "the first throttle ring";
            }
            if (circuit->active == circuit->settings.cPush20) {
                EXPECT_DOUBLE_EQ(plane->push, push20_throttle(plane->speedKNT)) << "the second throttle ring";
            }
        }
        if (!gear_up && circuit->active >= 3 && !plane->grounded) {
            gear_up = true;
            tap("gear");
        }
        if (!configured && circuit->active >= 11) {
            configured = true;
            tap("gear");
            for (int f = 0; f < 3; ++f) tap("flap_inc");
        }
        ASSERT_FALSE(plane->destroyed) << "crashed before ring " << circuit->active << " at tick " << tick;
    }
    ASSERT_TRUE(visible(kCard)) << "pilot phase " << pilot.phase << ", next ring " << circuit->active;
    std::printf("[ circuit flown and landed after %.0f s of game time ]\n", tick / 60.0);
    EXPECT_TRUE(push60_seen);
    EXPECT_EQ(circuit->collected, 12);
    EXPECT_TRUE(circuit->ended);
    EXPECT_DOUBLE_EQ(arrival->xpFromFollow, 30.0) << "10 XP at each of the three XP rings";
    EXPECT_LT(plane->speedKPH, 60);
    for (const char* step : {"THRTUP", "TKOFF", "GEARUP", "FLAP45", "GEARDW", "LANDED"})
        EXPECT_TRUE(list->is_ticked(step)) << step;
    EXPECT_FALSE(list->is_ticked("ATC"));

    // The card counts the circuit's XP into the career; its button returns to the main menu.
    auto* card = dynamic_cast<AchievePanel*>(scn->get_node(kCard));
    ASSERT_NE(card, nullptr);
    ui.frames(120);
    EXPECT_EQ(card->flightTipo, "follow");
    EXPECT_DOUBLE_EQ(card->xpEarned, 30.0);
    EXPECT_DOUBLE_EQ(player_xp(gm->data), xp_before + 30.0);
    ASSERT_TRUE(ui.click(kCardButton));
    ui.frames(3);
    ASSERT_NE(tree.current_scene(), nullptr);
    EXPECT_EQ(tree.current_scene()->name(), "MainMenu");
}

}  // namespace
