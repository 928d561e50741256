/*
 * Starts the Steam client in _ready, copies its answers into the public members once, and runs its
 * callbacks every frame after that. Without an available client the members keep their defaults.
 */
#include "game/steam/SteamSetup.h"

#include "orv/log.h"
#include "orv/os.h"
#include "orv/scene_tree.h"

namespace orvanta {

SteamSetup::SteamSetup() : client_(make_steam_client()) { set_name("SteamSetup"); }

SteamSetup::~SteamSetup() = default;

void SteamSetup::_ready() {
    if (client_ && client_->available()) {
        const SteamInitResult r = client_->init(false);
        if (r.status != 1) {
            orv::log_error("[STEAM] Failed to initialize: " + r.message + " Shutting down...");
            if (tree()) tree()->quit();
            // Returning here leaves IS_ON_STEAM false, so _process runs no callbacks on a client
            // that failed to start.
            return;
        }
        IS_ON_STEAM = true;
        IS_ON_STEAM_DECK = client_->is_steam_running_on_steam_deck();
        IS_ONLINE = client_->logged_on();
        STEAM_ID = client_->steam_id();
        STEAM_USERNAME = client_->persona_name();
    }
    if (IS_ON_STEAM_DECK) orv::os().set_fullscreen(true);
}

void SteamSetup::_process(double) {
    if (IS_ON_STEAM && client_) client_->run_callbacks();
}

}  // namespace orvanta
