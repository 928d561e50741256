#pragma once
// The aircraft record of the plane a screen shows: the screen's "idplane",
// read from the running screen's root, looked up in GameManager.
#include "game/panels/rules/card_pages.h"

namespace orv {
class Node;
}

namespace orvanta {

PlaneKeys displayed_plane_keys(const orv::Node* from);

}  // namespace orvanta
