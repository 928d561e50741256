#pragma once
// Shows a portrait on a node whose children are the picture layers named as
// the records' layers ("base", "apl", "hair", "glss", "hat"): each layer
// present takes its picture; a layer the portrait leaves empty keeps the
// picture it has (the layout's uniform, say).
#include "game/data/crew_records.h"
#include "orv/node.h"

namespace orvanta {

struct PortraitLayers {
    bool base = true, apl = true, hair = true, glss = true, hat = true;
};

void show_portrait(orv::Node* portrait, const Portrait& p, PortraitLayers which = {});

}  // namespace orvanta
