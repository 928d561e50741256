#pragma once
// SteamSetupMOBILE: the phones' twin of SteamSetup. There is no Steam client
// on a phone, so it does nothing at all; it exists so that the global object
// "SteamSetup" is there on every platform.
#include "orv/node.h"

namespace orvanta {

class SteamSetupMOBILE : public orv::Node {
    ORV_CLASS(SteamSetupMOBILE, orv::Node)
public:
    SteamSetupMOBILE() {
        set_name("SteamSetup");
        set_process(false);
        set_physics_process(false);
    }
};

}  // namespace orvanta
