// A fire-fighting flight end to end, headless: the flight selection rents
// the water bomber, the loading screen opens the map, the intro card is
// dismissed, the fires are set round the start airport; a scripted test
// pilot who only presses the game's input actions takes off, flies over
// each burning fire and drops water (the `water` action) until it is out,
// comes back to the start airport, lands and stops. The next fire check wins
// the flight: the card shows the fires' XP and the reward, and the career's
// fire flights grow by one in the save.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "../scene/flight_game_fixture.h"
#include "game/data/fleet.h"
#include "game/data/save_file.h"
#include "game/gplay/arrival/AchievePanel.h"
#include "game/gplay/arrival/ArrivingManager.h"
#include "game/gplay/arrival/flight_end.h"
#include "game/gplay/circuits/TotheGround.h"
#include "game/gplay/fire/WildFireMaster.h"
#include "game/gplay/fire/bigFireMan.h"
#include "game/gplay/fire/waterLoad2.h"
#include "game/gplay/route/rules/waypoint_rules.h"
#include "game/gplay/scene/Scn_Scene.h"
#include "game/plane/parts/Dispenser.h"
#include "game/plane/parts/FS.h"
#include "game/screens/Scn_Slct_Plane.h"
#include "orv/physics/collision_shape_3d.h"
#include "orv/physics/shape3d.h"
#include "route_pilot.h"
#include "ui_driver.h"

namespace {

using namespace orvanta;

constexpr const char* kCard = "CanvasTop/AchievePanel";
constexpr const char* kCardButton = "CanvasTop/AchievePanel/btn_goTraining";

class FireFlight : public flighttest::FlightTest {
protected:
    bool visible(const std::string& path) {
        auto* c = dynamic_cast<orv::CanvasItem*>(tree.current_scene()->get_node(path));
        return c && c->visible();
    }
    Scn_Scene* wait_for_flight() {
        for (int i = 0; i < 600; ++i) {
            ui.frames();
            if (auto* s = dynamic_cast<Scn_Scene*>(tree.current_scene())) return s;
        }
        return nullptr;
    }
};

// Where a load let go now comes down: it keeps 1.3 times the plane's motion
// over the ground while it falls at 400 x 1.3 per tick time.
glm::vec2 impact_point(glm::vec3 at, glm::vec3 per_tick, double above, double dt) {
    const double fall_per_tick = 400.0 * 1.3 * dt * dt;
    const double ticks = above > 0 ? above / fall_per_tick : 0.0;
    return {at.x + per_tick.x * 1.3f * static_cast<float>(ticks),
            at.z + per_tick.z * 1.3f * static_cast<float>(ticks)};
}

// The terrain's height (World units) under a point of the World, read from
// its collision heightmap, as the pilot's map would tell it.
class Terrain {
public:
    Terrain(orv::Node3D* world)
        : world_(world), shape_(world->get_node_as<orv::CollisionShape3D>("Terrain/StaticGround/Shape")) {}
    bool valid() const { return shape_ != nullptr; }
    double height(glm::vec2 p) const {
        const orv::HeightmapData& d = shape_->shape().heightmap;
        const orv::Transform3D at = shape_->global_transform();
        const glm::vec3 local = at.xform_inv(world_->global_transform().xform(glm::vec3(p.x, 0.0f, p.y)));
        const double fi = std::clamp(local.x / d.cell_size + (d.width - 1) / 2.0, 0.0, d.width - 1.001);
        const double fj = std::clamp(local.z / d.cell_size + (d.depth - 1) / 2.0, 0.0, d.depth - 1.001);
        const int i = static_cast<int>(std::floor(fi)), j = static_cast<int>(std::floor(fj));
        const double u = fi - i, v = fj - j;
        const double h = (1 - u) * (1 - v) * d.at(i, j) + u * (1 - v) * d.at(i + 1, j) +
                         (1 - u) * v * d.at(i, j + 1) + u * v * d.at(i + 1, j + 1);
        const glm::vec3 g = at.xform(glm::vec3(local.x, static_cast<float>(h), local.z));
        return world_->to_local(g).y;
    }
    // The highest ground within `reach` along a direction (and round the start).
    double highest_ahead(glm::vec2 from, glm::vec2 dir, double reach) const {
        double top = -1e9;
        const float len = glm::length(dir);
        const glm::vec2 d = len > 1e-6f ? dir / len : glm::vec2(0.0f);
        for (double k = 0; k <= reach; k += 60) top = std::max(top, height(from + d * static_cast<float>(k)));
        return top;
    }

private:
    orv::Node3D* world_;
    orv::CollisionShape3D* shape_;
};

TEST_F(FireFlight, RentedWaterBomberPutsTheFiresOutAndLands) {
    // A career that has reached the fire-fighting rank, on its first fire flight.
    gm->data["player"]["xpPoints"] = 650;
    gm->data["player"]["fireflights"] = 0;
    gm->default_();
    ASSERT_TRUE(tree.change_scene_now("Scenes/GamesScenes/Select_Plane"));
    ASSERT_TRUE(ui.click(Scn_Slct_Plane::kFirefight));
    ASSERT_TRUE(ui.click(Scn_Slct_Plane::kFireRent));
    scn = wait_for_flight();
    ASSERT_NE(scn, nullptr) << "the loading screen opens the map's flight scene";
    EXPECT_TRUE(gm->fireFightMode);
    auto* plane = dynamic_cast<FS*>(scn->player_node());
    ASSERT_NE(plane, nullptr);
    auto* water = dynamic_cast<Dispenser*>(plane->find_child("Dispenser"));
    ASSERT_NE(water, nullptr) << "the water bomber carries its tank";
    orv::Node3D* world = scn->world_node();
    auto* mission = dynamic_cast<WildFireMaster*>(world->find_child("WildFireMaster"));
    ASSERT_NE(mission, nullptr);
    const double cash_before = player_cash(gm->data);

    // The intro card, then the fires appear round the start airport.
    for (int i = 0; i < 60 * 20 && !visible(kCard); ++i) ui.frames();
    ASSERT_TRUE(visible(kCard));
    ui.frames(60);
    ASSERT_TRUE(ui.click(kCardButton));
    EXPECT_FALSE(gm->arrivePause);
    std::vector<bigFireMan*> fires;
    for (int i = 0; i < 60 * 60 && fires.empty(); ++i) {
        ui.frames();
        if (mission->extraFires > 0 || mission->fires_placed() == 0) continue;
        bool down = true;
        for (const auto& c : mission->children())
            if (auto* f = dynamic_cast<TotheGround*>(c.get())) down = down && f->visible() && !f->canGo;
        if (!down) continue;
        for (const auto& c : mission->children())
            if (auto* m = dynamic_cast<bigFireMan*>(c->find_child("FireMan"))) fires.push_back(m);
    }
    ASSERT_FALSE(fires.empty()) << "no fire placed";
    std::printf("[ %zu fires placed, %d checks made ]\n", fires.size(), mission->checks_made());

    // The start airport, whose runway the pilot takes off from and lands on again.
    const Place* start = gm->get_from(gm->route_selected);
    std::string start_code = start ? start->CODE : "";
    if (!start || !world->find_child(start_code)) start_code = plane->parent()->name();
    orvtest::Airfield field;
    for (const auto& c : world->children()) {
        auto* n = dynamic_cast<orv::Node3D*>(c.get());
        if (n && n->find_child("INSTANCER") &&
            glm::distance(n->global_position(), plane->global_position()) < 600.0f) {
            field = orvtest::Airfield::of(world, n->name());
            break;
        }
    }
    orvtest::RoutePilot pilot(700);
    orvtest::StrengthHands hands;
    const double dt = tree.time_scale() / 60.0;
    int tick = 0, drops = 0, hits = 0;
    glm::vec3 last = plane->xform.origin;
    enum Stage { Fight, Outbound, Inbound, Landing } stage = Fight;
    auto burning = [&]() -> bigFireMan* {
        bigFireMan* best = nullptr;
        float d = 1e9f;
        for (bigFireMan* f : fires) {
            if (!f->ativo) continue;
            const glm::vec3 p = world->to_local(f->global_position());
            const float k =
                glm::distance(glm::vec2(p.x, p.z), glm::vec2(plane->xform.origin.x, plane->xform.origin.z));
            if (k < d) d = k, best = f;
        }
        return best;
    };
    // Level flight towards a point at a height: the bank by the track's
    // error, the pitch by the climb rate the height error asks for.
    double track = 0, trim = 0;
    const Terrain terrain(world);
    ASSERT_TRUE(terrain.valid());
    auto fly_to = [&](glm::vec2 to, double alt_ft, double push, glm::vec3 per_tick) {
        orvtest::PilotIntent w;
        const glm::vec2 at{plane->xform.origin.x, plane->xform.origin.z};
        // Never lower than 30 units over the ground of the next 900 units.
        const double ground = terrain.highest_ahead(at, glm::vec2(per_tick.x, per_tick.z), 900);
        alt_ft = std::max(alt_ft, (ground + 30) * 24.6);
        if (glm::length(glm::vec2(per_tick.x, per_tick.z)) > 1e-4f)
            track = compass_bearing(at - glm::vec2(per_tick.x, per_tick.z), at);
        w.roll = std::clamp(orvtest::heading_error(compass_bearing(at, to), track) * 1.2, -28.0, 28.0);
        const double vs = per_tick.y * 24.6 / dt;  // ft/s
        const double want = std::clamp((alt_ft - plane->alt) * 0.12, -20.0, 20.0);
        trim = std::clamp(trim + (want - vs) * dt * 0.02, -8.0, 8.0);
        w.pitch = std::clamp(-want / 6.0 - trim - std::fabs(w.roll) * 0.12, -12.0, 8.0);
        w.push = push;
        return w;
    };
    const int kMaxTicks = 60 * 60 * 25;
    bool release_next = false, extending = false;
    for (; tick < kMaxTicks && !mission->ended(); ++tick) {
        const glm::vec3 at = plane->xform.origin;
        const glm::vec3 per_tick = at - last;
        last = at;
        const glm::vec2 at2{at.x, at.z};
        orvtest::PilotIntent want = pilot.decide(*plane, *gm, field);
        const bool airborne = pilot.phase == orvtest::RoutePilot::Legs;
        if (stage == Fight) {
            bigFireMan* target = burning();
            if (!target) {
                stage = Outbound;
                std::printf("[ every fire out after %.0f s: %d drops, %d hits ]\n", tick * dt, drops, hits);
            } else if (airborne) {
                const glm::vec3 f = world->to_local(target->global_position());
                const glm::vec2 f2{f.x, f.z};
                // Run in on the fire, then fly on straight before turning back to it.
                const float dist = glm::distance(at2, f2);
                if (!extending && dist < 120.0f &&
                    std::fabs(orvtest::heading_error(compass_bearing(at2, f2), track)) > 90)
                    extending = true;
                if (extending && dist > 1400.0f) extending = false;
                const glm::vec2 aim = extending ? at2 + glm::vec2(per_tick.x, per_tick.z) * 100.0f : f2;
                want = fly_to(aim, f.y * 24.6 + 420, 0.55, per_tick);
                // Low and level over the fire: let a load go when it would come down on it.
                const double above = at.y - f.y;
                const glm::vec2 lands = impact_point(at, per_tick, above - 6, dt);
                if (!extending && water->loads > 0 && above < 70 && glm::distance(lands, f2) < 6.0f &&
                    !tree.input().is_action_pressed("water")) {
                    tree.input().action_press("water");
                    release_next = true;
                    ++drops;
                    extending = true;
                }
            }
            if (water->loads == 0 && burning()) stage = Outbound;  // an empty tank: back for a refill
        }
        if ((stage == Outbound || stage == Inbound) && airborne) {
            // Out along the runway's line, then in on its final approach.
            const glm::vec2 gate = field.point({0.0f, 0.0f, stage == Outbound ? -4500.0f : -2600.0f});
            want = fly_to(gate, field.ground_alt + (stage == Outbound ? 1800 : 1500), 0.55, per_tick);
            gm->nextWP = field.point({0.0f, 0.0f, -1000.0f});
            gm->nextWP_Alt = field.ground_alt + 1100;
            if (glm::distance(at2, gate) < 200.0f) {
                if (stage == Outbound) {
                    stage = Inbound;
                } else {
                    stage = Landing;
                    pilot.phase = orvtest::RoutePilot::Final;
                    want = pilot.decide(*plane, *gm, field);
                }
            }
        }
        hands.act(*plane, want, tree);
        ui.frames();
        if (release_next) {
            tree.input().action_release("water");
            release_next = false;
        }
        if (tick % 3600 == 0)
            std::printf(
                "[ %.0f s stage %d phase %d alt %.0f ft, at (%.0f, %.0f), %.0f km/h, loads %d, drops %d ]\n",
                tick * dt, stage, pilot.phase, plane->alt, at.x, at.z, plane->speedKPH, water->loads, drops);
        int now_out = 0;
        for (bigFireMan* f : fires) now_out += f->was_hit();
        hits = now_out;
        ASSERT_FALSE(plane->destroyed)
            << "crashed at stage " << stage << ", pilot phase " << pilot.phase << " at " << tick * dt << " s";
        if (stage == Landing && pilot.phase == orvtest::RoutePilot::Stopped && water->loads == kFullLoads &&
            burning()) {
            // Refilled on the ground: off again to the fires.
            pilot.phase = orvtest::RoutePilot::Roll;
            stage = Fight;
        }
    }
    ASSERT_TRUE(mission->ended()) << "stage " << stage << ", pilot phase " << pilot.phase << ", " << hits
                                  << " of " << fires.size() << " fires out";
    std::printf("[ landed and won after %.0f s of game time ]\n", tick * dt);

    // The card of a won fire flight, paid once.
    EXPECT_EQ(hits, static_cast<int>(fires.size()));
    EXPECT_TRUE(plane->grounded);
    EXPECT_LT(plane->speedKPH, 80);
    auto* card = dynamic_cast<AchievePanel*>(tree.current_scene()->get_node(kCard));
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->visible());
    EXPECT_TRUE(tree.paused());
    ui.frames(3);
    EXPECT_EQ(card->flightTipo, "firefight");
    EXPECT_TRUE(card->fire_is_out);
    EXPECT_DOUBLE_EQ(card->xpEarned, 30.0 * fires.size() + 100);
    gm->flush_saves();
    const auto file = SaveFile::read_object(gm->path(), nullptr);
    ASSERT_TRUE(file.has_value());
    const orv::Value& saved = *file;
    EXPECT_EQ(saved["player"]["fireflights"], 1);
    EXPECT_DOUBLE_EQ(saved["player"]["cash"].get<double>(), cash_before + 1600);
    EXPECT_DOUBLE_EQ(saved["player"]["xpPoints"].get<double>(), 650 + 30.0 * fires.size() + 100);
}

}  // namespace
