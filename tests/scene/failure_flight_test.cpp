// The random failures in the real flight scene: the plane placed by the
// scene draws from its flown fleet slot's conditions once the flight runs;
// a training flight draws nothing; a fire-fighting flight never fails.
#include "flight_game_fixture.h"
#include "game/plane/parts/FS.h"
#include "game/plane/parts/FailureSys.h"

namespace {

using orvanta::fail_index;
using orvanta::FailSystem;
using orvanta::FailureSys;

class FailureFlight : public flighttest::FlightTest {
protected:
    // Opens a flight of that mode in the A319 flown from fleet slot 1, the
    // second of two A319s: the first in good shape, the second worn out.
    FailureSys* fly_worn(const std::string& mode) {
        orvanta::FlightLaunch launch;
        launch.map = "Scena_SEA";
        launch.mode = mode;
        launch.plane = "A319";
        std::string error;
        EXPECT_TRUE(orvanta::prepare_flight(*gm, launch, &error)) << error;
        const int id = gm->plane_selected;
        gm->data["planes_owned"] = {id, id};
        gm->data["planes_condition"] = {100, -20};
        gm->data["planes_conditionAV"] = {100, 90};
        gm->data["planes_conditionHD"] = {100, -20};
        gm->fleetList = {0, 1};
        gm->playerinFleet = 1;
        gm->arrayIDX = 1;
        if (!tree.change_scene_now(orvanta::flight_scene_path(launch.map))) return nullptr;
        for (int i = 0; i < 2; ++i) tree.iteration(1.0 / 60);
        orv::Node* world = tree.current_scene()->find_node("World");
        plane = world ? dynamic_cast<orvanta::FS*>(world->find_child("player")) : nullptr;
        return plane ? dynamic_cast<FailureSys*>(plane->find_child("FailureSys")) : nullptr;
    }
    orvanta::FS* plane = nullptr;
};

TEST_F(FailureFlight, RouteFlightDrawsFromTheFlownSlot) {
    FailureSys* f = fly_worn("route");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->conditions()[fail_index(FailSystem::Engine)], -20.0) << "slot 1, not the first A319";
    EXPECT_TRUE(f->clock().pending(FailSystem::Engine));
    EXPECT_TRUE(f->clock().pending(FailSystem::Hydraulics));
    EXPECT_FALSE(f->clock().pending(FailSystem::Avionics));
    f->schedule(FailSystem::Engine, 0.1);
    for (int i = 0; i < 20; ++i) tree.iteration(1.0 / 60);
    EXPECT_DOUBLE_EQ(plane->capPush, 0.2);
}

TEST_F(FailureFlight, TrainingDrawsNothingAndFireFightingNeverFails) {
    FailureSys* f = fly_worn("training");
    ASSERT_NE(f, nullptr);
    for (FailSystem s : orvanta::kFailSystems) EXPECT_FALSE(f->clock().pending(s));
    f = fly_worn("fire");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->clock().pending(FailSystem::Engine)) << "fire-fighting flights draw";
    f->schedule(FailSystem::Engine, 0.1);
    for (int i = 0; i < 20; ++i) tree.iteration(1.0 / 60);
    EXPECT_DOUBLE_EQ(plane->capPush, 1.0);
}

}  // namespace
