// SteamSetup behind its client interface: the stand-in of our builds, a
// client that answers, a Steam Deck, a failed start, and the phones' twin.
#include <gtest/gtest.h>

#include "game/steam/SteamSetup.h"
#include "game/steam/SteamSetupMOBILE.h"
#include "orv/os.h"
#include "orv/scene_tree.h"
#include "test_support.h"

namespace {

struct Calls {
    int init = 0, callbacks = 0;
    // Starts true so that finding it false later proves the client was really asked to start with
    // the option off.
    bool init_option = true;
};

class FakeSteam : public orvanta::SteamClient {
public:
    FakeSteam(Calls& calls, int status, bool deck) : calls_(calls), status_(status), deck_(deck) {}
    bool available() const override { return true; }
    orvanta::SteamInitResult init(bool option) override {
        ++calls_.init;
        calls_.init_option = option;
        // Status 1 is the one the tests treat as a good start. Any other comes with the message
        // that the failed start must log.
        return {status_, status_ == 1 ? "ok" : "Steam is not running."};
    }
    bool is_steam_running_on_steam_deck() override { return deck_; }
    bool logged_on() override { return true; }
    uint64_t steam_id() override { return 76561197960287930ull; }
    std::string persona_name() override { return "Ana Voss"; }
    void run_callbacks() override { ++calls_.callbacks; }

private:
    // Refers to the fixture's counters, because the client itself is handed over to the node and
    // the test keeps no pointer to it.
    Calls& calls_;
    int status_;
    bool deck_;
};

class SteamSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        orv::OS::WindowHooks hooks;
        // The window is replaced by one bool, so a test can see a full-screen request without
        // opening a window.
        hooks.set_fullscreen = [this](bool on) { fullscreen = on; };
        hooks.is_fullscreen = [this] { return fullscreen; };
        orv::os().set_window_hooks(hooks);
    }
    // The hooks capture this fixture, while the object behind orv::os() is reached again by the
    // next test. Without the reset it would keep calls into a destroyed fixture.
    void TearDown() override { orv::os().set_window_hooks({}); }
    orvanta::SteamSetup* add(std::unique_ptr<orvanta::SteamClient> client) {
        auto s = std::make_unique<orvanta::SteamSetup>();
        // The client goes in before the node joins the tree, since the tests find init already
        // called when add() returns, before a frame has run. A null client leaves the node with
        // its own.
        if (client) s->set_client(std::move(client));
        return static_cast<orvanta::SteamSetup*>(tree.add_global(std::move(s)));
    }
    orv::SceneTree tree;
    bool fullscreen = false;
    Calls calls;
};

TEST_F(SteamSetupTest, OurBuildsHaveNoClientAndKeepTheDefaults) {
    orvtest::LogCapture log;
    auto* s = add(nullptr);  // the build's own client: the stand-in
    EXPECT_EQ(s->name(), "SteamSetup");
    EXPECT_FALSE(s->IS_ON_STEAM);
    EXPECT_FALSE(s->IS_ON_STEAM_DECK);
    EXPECT_FALSE(s->IS_ONLINE);
    EXPECT_EQ(s->STEAM_ID, 0u);
    EXPECT_EQ(s->STEAM_USERNAME, "No one");
    tree.iteration(1.0 / 60);
    EXPECT_FALSE(tree.quit_requested());
    EXPECT_FALSE(fullscreen);
    EXPECT_FALSE(log.contains("[STEAM]"));
}

TEST_F(SteamSetupTest, AClientThatStartsFillsTheAnswersAndRunsCallbacksEveryFrame) {
    auto* s = add(std::make_unique<FakeSteam>(calls, 1, false));
    EXPECT_EQ(calls.init, 1);
    EXPECT_FALSE(calls.init_option) << "the one option is off";
    EXPECT_TRUE(s->IS_ON_STEAM);
    EXPECT_TRUE(s->IS_ONLINE);
    EXPECT_EQ(s->STEAM_ID, 76561197960287930ull);
    EXPECT_EQ(s->STEAM_USERNAME, "Ana Voss");
    EXPECT_FALSE(fullscreen);
    // Five frames must give exactly five callbacks, so one extra call while the node is being
    // added would fail too.
    for (int i = 0; i < 5; ++i) tree.iteration(1.0 / 60);
    EXPECT_EQ(calls.callbacks, 5);
}

TEST_F(SteamSetupTest, OnASteamDeckTheWindowIsFullScreenFromTheStart) {
    auto* s = add(std::make_unique<FakeSteam>(calls, 1, true));
    EXPECT_TRUE(s->IS_ON_STEAM_DECK);
    EXPECT_TRUE(fullscreen);
}

TEST_F(SteamSetupTest, AFailedStartEndsTheProgramWithItsMessage) {
    orvtest::LogCapture log;
    // This client would answer yes to the Deck question, so a window that stays out of full screen
    // shows that the answer was not acted on after the failure.
    auto* s = add(std::make_unique<FakeSteam>(calls, 2, true));
    EXPECT_TRUE(tree.quit_requested());
    EXPECT_TRUE(log.contains("[STEAM] Failed to initialize: Steam is not running. Shutting down..."));
    EXPECT_FALSE(s->IS_ON_STEAM);
    EXPECT_FALSE(fullscreen) << "nothing more is asked of a client that did not start";
    EXPECT_EQ(s->STEAM_USERNAME, "No one");
    // The quit is only a request: the tree can still run a frame, and that frame must not reach
    // the client.
    tree.iteration(1.0 / 60);
    EXPECT_EQ(calls.callbacks, 0);
}

TEST_F(SteamSetupTest, ThePhonesTwinHasTheSameNameAndDoesNothing) {
    auto* twin = tree.add_global(std::make_unique<orvanta::SteamSetupMOBILE>());
    EXPECT_EQ(twin->name(), "SteamSetup");
    EXPECT_FALSE(twin->is_processing());
    // Code that looks the node up by name gets the twin in the same place as the desktop node.
    EXPECT_EQ(tree.global("SteamSetup"), twin);
}

}  // namespace
