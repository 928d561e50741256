// The failure system on the player's plane in a small flight world: the
// conditions read from the flown fleet slot, the draw made only in the
// flight scene and never in a training flight, a failure firing with its
// flag, the alarm and the HUD warning, nothing firing in a fire-fighting
// flight, and the crash wear charging the same slot.
#include "camera_fixture.h"
#include "game/data/fleet.h"
#include "game/gplay/scene/rules/flight_scene_rules.h"
#include "game/plane/model/flight_env.h"
#include "game/plane/model/flight_hud.h"
#include "game/plane/parts/FailureSys.h"
#include "game/plane/parts/Sounds.h"
#include "orv/audio/audio_playback.h"
#include "orv/audio/audio_stream_player.h"

namespace {

using namespace camtest;
using orvanta::FailSystem;
using orvanta::FailureSys;

// Adds the failure system to a plane in a small world and steps frames to see when failures are
// drawn and when they fire. SetUp makes the flown slot the worn one; a test may then change gm
// before it adds the system, which reads gm on entering the plane. In a running flight the clock
// then holds a time for a system that is going to fail, and schedule replaces that time to keep
// the waits short. The effects are read from the plane's capPush, hydroFail and avionicsFail and
// from the alarm.
class Failures : public FlightWorld {
protected:
    void SetUp() override {
        FlightWorld::SetUp();
        // A fatal failure in the base SetUp only leaves that function; without this return the
        // lines below would go on to use gm and plane.
        if (HasFatalFailure()) return;
        // Two planes of model 3: slot 0 in good shape, slot 2 worn out; the
        // player flies slot 2.
        gm->data["planes_owned"] = {3, 5, 3};
        // The lists run parallel to planes_owned, one entry per slot. Slot 2 has a different
        // number in each, so a system reading the wrong list shows up, and the numbers leave
        // nothing to chance: -10 always draws a failure, 95 and 85 never do.
        gm->data["planes_condition"] = {100, 100, -10};
        gm->data["planes_conditionAV"] = {100, 100, 95};
        gm->data["planes_conditionHD"] = {100, 100, 85};
        gm->plane_selected = 3;
        gm->fleetList = {0, 1, 2};
        gm->playerinFleet = 2;
        gm->arrayIDX = 2;
        auto* sounds = plane->add<orvanta::Sounds>("Sounds");
        auto* alarm = sounds->add<orv::AudioStreamPlayer>("Audio_Alarm");
        alarm->set_stream("Assets/Sounds/plane/alarm");
    }
    // Kept out of SetUp because the scene number, the training flag and the slot have to be in
    // place before the node is added.
    FailureSys* add_failures() { return plane->add<FailureSys>("FailureSys"); }
    orvanta::Sounds* sounds() const { return dynamic_cast<orvanta::Sounds*>(plane->find_child("Sounds")); }
};

TEST_F(Failures, DrawsFromTheFlownSlotOnlyInAFlightThatIsNoTraining) {
    struct Case {
        const char* what;
        int scene;
        bool training;
        bool reads, engine_pending;
    };
    const Case cases[] = {
        {"route flight", 2, false, true, true},
        {"training flight", 2, true, false, false},
        {"pre-flight preview", 1, false, false, false},
        {"hangar preview", 3, false, false, false},
    };
    for (const Case& c : cases) {
        gm->currentSCN = c.scene;
        gm->trainingSession = c.training;
        // No frame is stepped before the checks, so in a running flight the draw has to be made
        // while the node is being added.
        FailureSys* f = add_failures();
        const auto& cond = f->conditions();
        if (c.reads) {
            EXPECT_EQ(cond[orvanta::fail_index(FailSystem::Engine)], -10.0)
                << c.what << ": slot 2, not slot 0";
            EXPECT_EQ(cond[orvanta::fail_index(FailSystem::Avionics)], 95.0) << c.what;
            EXPECT_EQ(cond[orvanta::fail_index(FailSystem::Hydraulics)], 85.0) << c.what;
        } else {
            // An empty value means the slot was not read at all, which differs from a condition
            // that was read and found good.
            for (const auto& v : cond) EXPECT_FALSE(v.has_value()) << c.what;
        }
        EXPECT_EQ(f->clock().pending(FailSystem::Engine), c.engine_pending) << c.what;
        EXPECT_FALSE(f->clock().pending(FailSystem::Avionics)) << c.what << ": 95 % never fails";
        EXPECT_FALSE(f->clock().pending(FailSystem::Hydraulics)) << c.what << ": 85 % never fails";
        // The node goes only once a frame has run; without that frame the next turn would add a
        // second system beside it.
        f->queue_free();
        frames();
    }
}

TEST_F(Failures, PlanePlacedBeforeTheFlightStartsDrawsInItsFirstFlightFrame) {
    // The flight scene adds the plane while the previous scene's number still
    // stands, and marks itself as running afterwards.
    gm->currentSCN = 1;
    FailureSys* f = add_failures();
    // With the old scene number the system has to keep waiting, not decide once and for all when
    // it is added.
    frames(3);
    EXPECT_FALSE(f->clock().pending(FailSystem::Engine));
    gm->currentSCN = 2;
    frames();
    EXPECT_EQ(f->conditions()[orvanta::fail_index(FailSystem::Engine)], -10.0);
    EXPECT_TRUE(f->clock().pending(FailSystem::Engine));
    // The time is random, so it is compared with itself: a new draw in one of the next ten frames
    // would change it.
    const double at = f->clock().fail_at[orvanta::fail_index(FailSystem::Engine)];
    frames(10);
    EXPECT_EQ(f->clock().fail_at[orvanta::fail_index(FailSystem::Engine)], at) << "drawn once";
}

TEST_F(Failures, EngineFailureFiresOnceWithItsAlarmAndHudWarning) {
    FailureSys* f = add_failures();
    ASSERT_TRUE(f->clock().pending(FailSystem::Engine)) << "a condition below 0 always fails";
    const double at = f->clock().fail_at[orvanta::fail_index(FailSystem::Engine)];
    EXPECT_GE(at, orvanta::kFailEarliest);
    EXPECT_LT(at, orvanta::kFailLatest);
    // Replaces the random time with one second. At 60 frames a second the first 50 frames reach
    // 0.83 s, short of it, and 20 more reach 1.17 s, past it.
    f->schedule(FailSystem::Engine, 1.0);
    // Above the failed engine's cap of 0.2, so the failure has to pull down the push already set
    // and not only limit later changes.
    plane->push = 0.8;
    frames(50);
    EXPECT_FALSE(f->failed(FailSystem::Engine)) << "not before its time";
    EXPECT_DOUBLE_EQ(plane->capPush, 1.0);
    EXPECT_FALSE(sounds()->alarm_on());
    frames(20);
    EXPECT_TRUE(f->failed(FailSystem::Engine));
    EXPECT_DOUBLE_EQ(plane->capPush, 0.2);
    EXPECT_DOUBLE_EQ(plane->push, 0.2);
    EXPECT_TRUE(sounds()->alarm_on());
    EXPECT_TRUE(sounds()->player("Audio_Alarm")->is_playing());
    EXPECT_FALSE(plane->hydroFail);
    EXPECT_FALSE(plane->avionicsFail);
    orvanta::FlightWarnings w;
    orvanta::warning_panel(*plane, orvanta::FlightEnv{}, w);
    EXPECT_EQ(w.failure.text, "ENGINE FAIL");
    // Nothing more fires: the engine failed once for this flight.
    plane->capPush = 1.0;
    // capPush was put back by hand, so a second firing within these ten seconds would show as 0.2
    // again.
    frames(600);
    EXPECT_DOUBLE_EQ(plane->capPush, 1.0);
    EXPECT_FALSE(f->clock().pending(FailSystem::Engine));
}

TEST_F(Failures, FireFightingFlightsDrawButNeverFail) {
    gm->fireFightMode = true;
    FailureSys* f = add_failures();
    EXPECT_TRUE(f->clock().pending(FailSystem::Engine));
    f->schedule(FailSystem::Engine, 0.1);
    // Conditions of 85 and 95 draw nothing by themselves, so these two are scheduled by hand; all
    // three times then pass, and only the mode holds the failures back.
    f->schedule(FailSystem::Hydraulics, 0.1);
    f->schedule(FailSystem::Avionics, 0.1);
    frames(120);
    EXPECT_DOUBLE_EQ(plane->capPush, 1.0);
    EXPECT_FALSE(plane->hydroFail);
    EXPECT_FALSE(plane->avionicsFail);
    EXPECT_FALSE(sounds()->alarm_on());
}

TEST_F(Failures, HydraulicsAndAvionicsFailuresSetTheirFlags) {
    FailureSys* f = add_failures();
    // A time of 0 cancels the engine failure that the condition of -10 has drawn; capPush still at
    // 1.0 in the end shows that it does not mean at once.
    f->schedule(FailSystem::Engine, 0);
    f->schedule(FailSystem::Hydraulics, 0.5);
    f->schedule(FailSystem::Avionics, 1.5);
    // 45 frames are 0.75 s, between the two times; the 60 that follow make 1.75 s, past both.
    frames(45);
    EXPECT_TRUE(plane->hydroFail);
    EXPECT_FALSE(plane->avionicsFail);
    frames(60);
    EXPECT_TRUE(plane->avionicsFail);
    EXPECT_DOUBLE_EQ(plane->capPush, 1.0);
}

TEST_F(Failures, WithoutAFlownSlotNothingIsDrawn) {
    // With this list empty only arrayIDX is left to point at a slot, and a slot holding another
    // model has to be turned down, not read.
    gm->fleetList.clear();
    gm->arrayIDX = 1;  // holds model 5, not the flown 3
    FailureSys* f = add_failures();
    for (const auto& v : f->conditions()) EXPECT_FALSE(v.has_value());
    for (FailSystem s : orvanta::kFailSystems) EXPECT_FALSE(f->clock().pending(s));
}

TEST_F(Failures, CrashWearChargesTheSlotTheFailuresWereDrawnFrom) {
    const std::optional<int> slot =
        orvanta::flown_slot(gm->data, gm->fleetList, gm->playerinFleet, gm->arrayIDX, gm->plane_selected);
    // The slot is dereferenced below, so an empty one has to end the test here.
    ASSERT_EQ(slot, 2);
    ASSERT_TRUE(orvanta::apply_crash_wear_to_slot(gm->data, *slot));
    // Each list loses 2 in slot 2 alone: -10 becomes -12, so wear does not stop at 0, and slot 0
    // keeps its 100 although it holds the same model.
    EXPECT_EQ(gm->data["planes_condition"], orv::Value({100, 100, -12}));
    EXPECT_EQ(gm->data["planes_conditionAV"], orv::Value({100, 100, 93}));
    EXPECT_EQ(gm->data["planes_conditionHD"], orv::Value({100, 100, 83}));
    EXPECT_FALSE(orvanta::apply_crash_wear_to_slot(gm->data, 3)) << "past the fleet";
    EXPECT_FALSE(orvanta::apply_crash_wear_to_slot(gm->data, -1));
}

}  // namespace
