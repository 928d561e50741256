#pragma once
// Registers the superseded scripts of game/bkp: earlier versions of live
// scripts kept for developers, which nothing on the career road opens.
namespace orvanta {

void register_bkp_classes();

}  // namespace orvanta
