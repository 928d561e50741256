// The fire-fighting mission in the real flight scene with the water bomber:
// the difficulty by fire flights won, the fires placed around the start
// airport, the checks that must not end the flight, the win and the loss,
// a fire hit by two loads counted once, the dispenser's loads and the radar.
#include <gtest/gtest.h>

#include "flight_game_fixture.h"
#include "game/data/fleet.h"
#include "game/data/save_file.h"
#include "game/gplay/arrival/AchievePanel.h"
#include "game/gplay/arrival/ArrivingManager.h"
#include "game/gplay/arrival/flight_end.h"
#include "game/gplay/circuits/TotheGround.h"
#include "game/gplay/fire/WildFireMaster.h"
#include "game/gplay/fire/bigFireMan.h"
#include "game/gplay/fire/rules/fire_rules.h"
#include "game/gplay/fire/waterLoad2.h"
#include "game/gplay/map/MAPA.h"
#include "game/gplay/map/rules/map_rules.h"
#include "game/node_helpers.h"
#include "game/plane/parts/Dispenser.h"
#include "game/plane/parts/FS.h"
#include "game/plane/parts/Radar.h"
#include "orv/scene3d/cpu_particles3d.h"
#include "orv/scene3d/visual_instance3d.h"
#include "orv/ui/controls.h"
#include "orv/ui/node2d.h"

namespace {

using namespace orvanta;

// Plays the fire-fighting mission in the loaded flight scene, stepping frames while fires come
// down, checks are made and loads fall. fly_fire stores the number of fire flights won before the
// launch, because the difficulty follows from it. A test then usually waits for the fires to land
// and puts them out, either by calling hit on their FireMan or by dropping loads. WildFireMaster's
// repeated checks decide when the flight is won; the result is read from the AchievePanel and the
// saved player data. The accessors look their nodes up again on each call, so they stay right when
// a test launches several flights.
class FireMission : public flighttest::FlightTest {
protected:
    Scn_Scene* fly_fire(int64_t won = 0) {
        gm->data["player"]["fireflights"] = won;
        return fly("fire", "A-26C", "Scena_SEA");
    }
    // Null when the World has no such node, which the test of a free flight relies on.
    WildFireMaster* master() const {
        return dynamic_cast<WildFireMaster*>(scn->world_node()->find_child("WildFireMaster"));
    }
    FS* plane() const { return dynamic_cast<FS*>(scn->player_node()); }
    // A missing label gives a marker text, so a comparison fails with something readable where a
    // null pointer would crash.
    std::string label(const char* name) const {
        auto* l = dynamic_cast<orv::Label*>(hud(name));
        return l ? l->text() : "<none>";
    }
    // Returned in child order, which the difficulty test expects to be the order of placing,
    // WildFire1 first. The pointers do not own the fires.
    std::vector<TotheGround*> fires() const {
        std::vector<TotheGround*> out;
        for (const auto& c : master()->children())
            if (auto* f = dynamic_cast<TotheGround*>(c.get())) out.push_back(f);
        return out;
    }
    // Runs until every fire of the flight is placed and has reached the ground.
    void wait_for_fires(int max_seconds = 90) {
        WildFireMaster* m = master();
        for (int i = 0; i < max_seconds * 60; ++i) {
            ui.frames();
            // extraFires counts the fires still to be placed. The second condition is needed
            // because it can be 0 from the start, when only the first fire is due: with no fire
            // placed yet, the loop below would have nothing to look at and report all of them
            // down.
            if (m->extraFires == 0 && m->fires_placed() > 0) {
                bool down = true;
                for (TotheGround* f : fires()) down = down && f->visible() && !f->canGo;
                if (down) return;
            }
        }
        ADD_FAILURE() << "fires placed: " << m->fires_placed() << ", extra left " << m->extraFires;
    }
    // Runs until the next fire check has been made.
    void next_check() {
        // Returns at the first new check, at the end of the flight or after eight seconds of
        // frames. Running out of time is not reported here, so a test that depends on a check
        // having been made looks at checks_made itself.
        const int before = master()->checks_made();
        for (int i = 0; i < 8 * 60 && master()->checks_made() == before && !master()->ended(); ++i)
            ui.frames();
    }
    AchievePanel* card() const {
        return dynamic_cast<AchievePanel*>(scn->find_child("CanvasTop")->find_node("AchievePanel"));
    }
    // A missing parent node gives -1, so it cannot be mistaken for a place with no icons.
    int xp_icons() const {
        orv::Node* place = scn->find_child("CanvasTop")->find_node("XP_Instancer");
        return place ? static_cast<int>(place->children().size()) : -1;
    }
};

TEST_F(FireMission, DifficultyByFireFlightsWon) {
    struct Case {
        int64_t won;
        const char* countdown;
    };
    // 0 and 4 wins share the lowest level; 6, 11 and 51 each reach a higher one, and the countdown
    // grows by 6:40 every time.
    const Case cases[] = {
        {0, "13:20:00"}, {4, "13:20:00"}, {6, "20:00:00"}, {11, "26:40:00"}, {51, "33:20:00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.won);
        ASSERT_NE(fly_fire(c.won), nullptr);
        WildFireMaster* m = master();
        ASSERT_NE(m, nullptr);
        const FireLevel level = fire_level(c.won);
        EXPECT_EQ(m->counterTime, level.countdown);
        // The number of extra fires may vary by one either way without going below 0, so only its
        // bounds can be checked: a level of 3 allows 2 to 4.
        EXPECT_GE(m->extraFires, std::max(0, level.extra_fires - 1));
        EXPECT_LE(m->extraFires, level.extra_fires + 1);
        EXPECT_EQ(label("TimerLabel"), c.countdown);
        EXPECT_EQ(label("CounterLbl"), std::to_string(1 + m->extraFires));
        EXPECT_TRUE(is_shown(hud("TimerLabel")));
        // Taken before the wait, because extraFires runs down to 0 while the fires are placed;
        // afterwards this sum would come to 1 on every level.
        const int total = 1 + m->extraFires;
        wait_for_fires();
        EXPECT_EQ(m->fires_placed(), total);
        const auto placed = fires();
        ASSERT_EQ(static_cast<int>(placed.size()), total);
        for (int i = 0; i < total; ++i) EXPECT_EQ(placed[i]->name(), "WildFire" + std::to_string(i + 1));
        // On the ground near the start airport, each on the radar.
        const Place* start = gm->get_from(gm->route_selected);
        ASSERT_NE(start, nullptr);
        auto* airport = dynamic_cast<orv::Node3D*>(scn->world_node()->find_child(start->CODE));
        ASSERT_NE(airport, nullptr);
        Radar* radar = Radar::of_scene(scn);
        ASSERT_NE(radar, nullptr);
        EXPECT_EQ(radar->point_count(), placed.size());
        // One icon a fire on the in-flight map, at the fire's place in the World.
        auto* map = dynamic_cast<MAPA*>(hud("MAPA"));
        ASSERT_NE(map, nullptr);
        // Icons are recognised by a name that begins with Fire; rfind from position 0 matches
        // nowhere else. They stay in child order, since the loop below pairs them with the fires
        // by index.
        std::vector<orv::Node2D*> icons;
        for (const auto& c : map->picture()->children())
            if (c->name().rfind("Fire", 0) == 0) icons.push_back(dynamic_cast<orv::Node2D*>(c.get()));
        ASSERT_EQ(icons.size(), placed.size());
        for (size_t i = 0; i < placed.size(); ++i) {
            // map_point gets the place in the World's own frame; a global position would give the
            // wrong spot whenever the World is not at the origin.
            const glm::vec2 want =
                map_point(glm::dvec3(scn->world_node()->to_local(placed[i]->global_position())));
            ASSERT_NE(icons[i], nullptr);
            EXPECT_NEAR(icons[i]->position.x, want.x, 1e-3) << placed[i]->name();
            EXPECT_NEAR(icons[i]->position.y, want.y, 1e-3) << placed[i]->name();
        }
        for (TotheGround* f : placed) {
            const glm::vec3 d = f->global_position() - airport->global_position();
            // The limit holds for x and z separately, so it is a square around the airport, and it
            // widens with the number of fires: 2300 for three of them.
            EXPECT_LE(std::fabs(d.x), 2000 + 100 * total) << f->name();
            EXPECT_LE(std::fabs(d.z), 2000 + 100 * total) << f->name();
            EXPECT_TRUE(f->ativo) << f->name();
        }
    }
}

// The mission and the radar have to be absent altogether, whereas for the two labels it is enough
// that they are not shown.
TEST_F(FireMission, OutsideAFireFlightThereIsNoMissionNorRadar) {
    ASSERT_NE(fly("free"), nullptr);
    ui.frames(2);
    EXPECT_EQ(master(), nullptr);
    EXPECT_EQ(Radar::of_scene(scn), nullptr);
    EXPECT_FALSE(is_shown(hud("TimerLabel")));
    EXPECT_FALSE(is_shown(hud("LandLabel")));
    EXPECT_NE(hud("LabelTop"), nullptr) << "the top bar's status line stays";
}

TEST_F(FireMission, FirstThreeChecksNeverEndTheFlightThenTheWinIsPaidOnce) {
    // Starts from two wins, so a win paid once reads 3 and one paid twice would read 4.
    ASSERT_NE(fly_fire(2), nullptr);
    WildFireMaster* m = master();
    ui.frames(2);
    EXPECT_EQ(label("LandLabel"), kLandThePlane) << "before the first check nothing burns yet";
    EXPECT_TRUE(is_shown(hud("LandLabel")));
    EXPECT_FALSE(is_shown(hud("CounterLoads")));
    wait_for_fires();
    // Checks are already being made while the fires are placed; if three had gone by, the early
    // ones could no longer be observed.
    ASSERT_LT(m->checks_made(), 3) << "placing took too long for this test";
    // From here on every fire is out, so only the number of checks made keeps the flight open.
    for (TotheGround* f : fires()) dynamic_cast<bigFireMan*>(f->find_child("FireMan"))->hit();
    while (m->checks_made() < 3) {
        next_check();
        EXPECT_FALSE(m->ended()) << "check " << m->checks_made();
        EXPECT_TRUE(m->counting) << "check " << m->checks_made();
    }
    // The card may be up for another reason; only the stage named ending would mean that the
    // flight is over.
    EXPECT_FALSE(card()->visible() && card()->stage == "ending");
    // The fourth check: every fire is out and the plane stands on the ground.
    ASSERT_TRUE(plane()->grounded);
    next_check();
    ASSERT_TRUE(m->ended());
    EXPECT_FALSE(m->counting);
    EXPECT_TRUE(tree.paused());
    EXPECT_TRUE(gm->arrivePause);
    AchievePanel* c = card();
    EXPECT_TRUE(c->visible());
    EXPECT_EQ(c->flightTipo, "firefight");
    EXPECT_TRUE(c->fire_is_out);
    EXPECT_EQ(player_fireflights(gm->data), 3);
    // The card gets a few frames to add up its XP, which goes on although the tree is paused.
    ui.frames(3);
    const double fires_xp = 30.0 * m->fires_placed();
    // 30 for each fire plus a fixed 100, so four fires would give 220.
    EXPECT_DOUBLE_EQ(c->xpEarned, fires_xp + 100);
    ui.frames(120);
    EXPECT_EQ(player_fireflights(gm->data), 3) << "won once";
}

// With no fire placed, nothing burns and the plane stands on the ground, which looks just like a
// win. Six checks go well beyond the first three, so it is the missing fires that keep the flight
// open, not the early grace.
TEST_F(FireMission, NoFirePlacedIsNeverAWin) {
    ASSERT_NE(fly_fire(), nullptr);
    WildFireMaster* m = master();
    // Without its ray the mission finds no spot for a fire.
    m->find_child("RayCast")->queue_free();
    for (int i = 0; i < 6; ++i) next_check();
    EXPECT_EQ(m->fires_placed(), 0);
    // next_check can also return because its time ran out, so the count confirms that the checks
    // really took place.
    EXPECT_GE(m->checks_made(), 6);
    EXPECT_FALSE(m->ended());
    EXPECT_TRUE(m->counting);
    EXPECT_TRUE(plane()->grounded);
}

TEST_F(FireMission, TimeOutLosesWithoutAFireFlight) {
    ASSERT_NE(fly_fire(4), nullptr);
    WildFireMaster* m = master();
    ui.frames(30);
    // Less than one frame of about 0.017 s, so the very next frame takes the countdown past zero.
    m->counterTime = 0.01;
    ui.frames(2);
    ASSERT_TRUE(m->ended());
    EXPECT_TRUE(tree.paused());
    EXPECT_TRUE(card()->visible());
    EXPECT_FALSE(card()->fire_is_out);
    ui.frames(3);
    EXPECT_EQ(card()->xpEarned, 0);
    EXPECT_EQ(player_fireflights(gm->data), 4);
}

TEST_F(FireMission, AFireHitByTwoLoadsCountsOnce) {
    ASSERT_NE(fly_fire(), nullptr);
    wait_for_fires();
    TotheGround* fire = fires().front();
    auto* man = dynamic_cast<bigFireMan*>(fire->find_child("FireMan"));
    ASSERT_NE(man, nullptr);
    ArrivingManager* am = arriving_manager_of(scn);
    ASSERT_NE(am, nullptr);
    // The reward is measured as a difference, so XP already on the account does not matter.
    const double xp_before = am->xpFromFollow;
    const int icons_before = xp_icons();
    orv::Node3D* world = scn->world_node();
    // Two loads dropped straight down onto the fire, one after the other.
    for (int drop = 0; drop < 2; ++drop) {
        auto load = orv::instantiate_scene("Scenes/TerrainNodes/waterLoad2");
        auto* body = dynamic_cast<waterLoad2*>(load.get());
        ASSERT_NE(body, nullptr);
        body->set_scale(glm::vec3(0.15f));
        // 40 above the fire in the World's own frame, because the load becomes a child of the
        // World and its position is relative to that.
        body->set_position(world->to_local(fire->global_position()) + glm::vec3(0, 40, 0));
        // add_child hands the load over to the World, which may free it later. The handle then
        // turns invalid, where the plain pointer would dangle.
        orv::Handle<waterLoad2> h = body->handle_as<waterLoad2>();
        world->add_child(std::move(load));
        int most_icons = 0;
        for (int i = 0; i < 60 * 8 && h.valid() && !h->touched(); ++i) {
            ui.frames();
            // The highest count of all frames is kept, because an icon can come and go before the
            // load has landed.
            most_icons = std::max(most_icons, xp_icons());
        }
        EXPECT_TRUE(h.valid() && h->touched()) << "load " << drop + 1 << " reached the ground";
        EXPECT_TRUE(man->was_hit()) << "load " << drop + 1;
        // The same sum is expected on both turns: the first load brings the 30, the second must
        // add nothing.
        EXPECT_DOUBLE_EQ(am->xpFromFollow, xp_before + 30) << "load " << drop + 1;
        // On the second turn 0 means that the first icon has gone by then and no new one has
        // appeared.
        EXPECT_EQ(most_icons, drop == 0 ? icons_before + 1 : 0) << "an XP icon for the first hit only";
        ui.frames(4);
    }
    EXPECT_FALSE(man->ativo);
    EXPECT_FALSE(fire->ativo) << "the radar hides the fire";
    // The parts go out in two ways: meshes are hidden, while particle nodes stop emitting.
    for (const auto& part : fire->find_child("Burn")->children()) {
        if (auto* mesh = dynamic_cast<orv::MeshInstance3D*>(part.get())) {
            EXPECT_FALSE(mesh->visible()) << part->name();
        }
        if (auto* fx = dynamic_cast<orv::CPUParticles3D*>(part.get())) {
            EXPECT_FALSE(fx->emitting()) << part->name();
        }
    }
    // The splash of each load sits in the world.
    EXPECT_NE(world->find_child("Splash2"), nullptr);
}

TEST_F(FireMission, DispenserLoadsAndTheRefillOnTheGround) {
    ASSERT_NE(fly_fire(), nullptr);
    ui.frames(5);
    FS* p = plane();
    auto* d = dynamic_cast<Dispenser*>(p->find_child("Dispenser"));
    ASSERT_NE(d, nullptr);
    orv::Node3D* world = scn->world_node();
    auto loads_in_world = [&] {
        int n = 0;
        for (const auto& c : world->children()) n += dynamic_cast<waterLoad2*>(c.get()) != nullptr;
        return n;
    };
    // Press and release each get a frame of their own, so every call is seen as a new press and
    // not as one key held down.
    auto press = [&](const char* action) {
        tree.input().action_press(action);
        ui.frames();
        tree.input().action_release(action);
        ui.frames();
    };
    // Parked: a press drops nothing.
    press("water");
    EXPECT_EQ(d->loads, 7);
    EXPECT_EQ(loads_in_world(), 0);
    // With its flight model stopped the plane can be held "in the air".
    p->set_physics_process(false);
    p->timer_onAir = 5;
    p->xform.origin += glm::vec3(30, 20, -40);
    // The plane keeps its place in xform as well as in the node, so both are changed together.
    p->set_transform(p->xform);
    // The dispenser needs a frame to take in the new place before a load is dropped from there.
    ui.frames();
    press("water");
    EXPECT_EQ(d->loads, 6);
    ASSERT_EQ(loads_in_world(), 1);
    EXPECT_EQ(d->remembered_place().origin, p->xform.origin) << "the place of the last frame, in the World";
    press("brake");
    EXPECT_EQ(d->loads, 5) << "the brake drops water too";
    // Seven loads less the two dropped so far leave five, so these presses empty the tank exactly.
    for (int i = 0; i < 5; ++i) press("water");
    EXPECT_EQ(d->loads, 0);
    // Counted, not taken to be seven, because earlier loads may have landed and gone in the
    // meantime.
    const int dropped = loads_in_world();
    press("water");
    EXPECT_EQ(d->loads, 0);
    EXPECT_EQ(loads_in_world(), dropped) << "the eighth press drops nothing";
    // On the ground again the mission fills the tank.
    p->timer_onAir = 0;
    ui.frames(2);
    EXPECT_EQ(d->loads, 7);
}

TEST_F(FireMission, FirstDropAfterTakeOffStartsAtThePlane) {
    ASSERT_NE(fly_fire(), nullptr);
    ui.frames(5);
    FS* p = plane();
    auto* d = dynamic_cast<Dispenser*>(p->find_child("Dispenser"));
    ASSERT_NE(d, nullptr);
    p->set_physics_process(false);  // the plane is moved by the test alone
    // Rolling on the ground, the dispenser still follows the plane.
    for (int i = 0; i < 10; ++i) {
        p->xform.origin += glm::vec3(0, 0, 5);
        p->set_transform(p->xform);
        ui.frames();
    }
    EXPECT_EQ(d->remembered_place().origin, p->xform.origin);
    p->timer_onAir = 1.5;
    ui.frames();
    tree.input().action_press("water");
    // The load is looked up after a single frame, before it has fallen far, which is why a
    // distance below 1 can be asked for.
    ui.frames();
    tree.input().action_release("water");
    auto* load = dynamic_cast<waterLoad2*>(scn->world_node()->find_child("waterLoad2"));
    ASSERT_NE(load, nullptr);
    EXPECT_LT(glm::distance(load->position(), p->xform.origin), 1.0f);
}

TEST_F(FireMission, RadarDotsFollowTheFires) {
    ASSERT_NE(fly_fire(), nullptr);
    Radar* radar = Radar::of_scene(scn);
    ASSERT_NE(radar, nullptr);
    EXPECT_TRUE(is_shown(hud("rdr")));
    wait_for_fires();
    // The dots appear some time after the fires, so the wait is open but limited to six seconds.
    for (int i = 0; i < 6 * 60 && !radar->dots_made(); ++i) ui.frames();
    ASSERT_TRUE(radar->dots_made());
    ui.frames(30);
    const auto placed = fires();
    FS* p = plane();
    for (TotheGround* f : placed) {
        auto* dot = dynamic_cast<orv::Node2D*>(radar->find_child(f->name()));
        ASSERT_NE(dot, nullptr) << f->name();
        // The radar shows fires as seen from the plane, so the global position is first turned
        // into the plane's own frame. The plane is parked, so it has not moved away since the
        // radar last placed its dots.
        const RadarDot want =
            radar_dot(point_in_body_frame(p->global_transform(), f->global_position()), true, false);
        EXPECT_NEAR(dot->position.x, want.position.x, 0.05f) << f->name();
        EXPECT_NEAR(dot->position.y, want.position.y, 0.05f) << f->name();
        EXPECT_TRUE(is_shown(dot));
    }
    // A fire put out loses its dot.
    dynamic_cast<bigFireMan*>(placed.front()->find_child("FireMan"))->hit();
    // The radar takes over the change in the frames after the hit, so the dot is not checked at
    // once.
    ui.frames(2);
    EXPECT_FALSE(is_shown(radar->find_child(placed.front()->name())));
}

}  // namespace
