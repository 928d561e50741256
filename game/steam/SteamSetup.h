#pragma once
// SteamSetup: the global object that connects the game to the Steam client
// on PC. At its set-up it initialises the client (when the build has one),
// keeps the client's answers for the whole run, and switches the window to
// full screen on a Steam Deck; every frame it runs the client's callbacks.
// A failed initialisation ends the program. Nothing else in the game reads
// its members.
#include <cstdint>
#include <memory>
#include <string>

#include "game/steam/steam_client.h"
#include "orv/node.h"

namespace orvanta {

class SteamSetup : public orv::Node {
    ORV_CLASS(SteamSetup, orv::Node)
public:
    SteamSetup();
    ~SteamSetup() override;
    // Replaces the build's client before the set-up (tests).
    void set_client(std::unique_ptr<SteamClient> client) { client_ = std::move(client); }

    bool IS_ON_STEAM = false;
    bool IS_ON_STEAM_DECK = false;
    bool IS_ONLINE = false;
    uint64_t STEAM_ID = 0;
    std::string STEAM_USERNAME = "No one";

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    std::unique_ptr<SteamClient> client_;
};

}  // namespace orvanta
