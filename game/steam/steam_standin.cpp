// The Steam stand-in: builds without the Steam client use it. It reports
// that there is no client; SteamSetup then calls nothing and keeps its
// defaults, and the game runs on.
#ifndef ORV_WITH_STEAM
#include "game/steam/steam_client.h"

namespace orvanta {

namespace {
class NoSteamClient : public SteamClient {
public:
    bool available() const override { return false; }
    SteamInitResult init(bool) override { return {0, "this build has no Steam client"}; }
    bool is_steam_running_on_steam_deck() override { return false; }
    bool logged_on() override { return false; }
    uint64_t steam_id() override { return 0; }
    std::string persona_name() override { return "No one"; }
    void run_callbacks() override {}
};
}  // namespace

std::unique_ptr<SteamClient> make_steam_client() { return std::make_unique<NoSteamClient>(); }

}  // namespace orvanta
#endif
