#pragma once
// The properties the two animation managers (the player's and the traffic's)
// share: their state, read only, and the paths of the moving surfaces, which
// scene files set. Included by the managers' .cpp files only (it pulls in the
// property tables and so the JSON library).
#include <string>
#include <vector>

#include "game/plane/parts/anim_surfaces.h"
#include "orv/properties.h"

namespace orvanta {

template <class A>
std::vector<orv::Property<orv::Node>> shared_manager_properties() {
    using P = orv::Props<A>;
    std::vector<orv::Property<orv::Node>> own = {
        P::read_only("grounded", [](const A& a) { return a.grounded; }),
        P::read_only("door_is_up", [](const A& a) { return a.door_is_up; }),
        P::read_only("bouncing", [](const A& a) { return a.bouncing; }),
        P::read_only("flapTarget", [](const A& a) { return a.flapTarget; }),
        P::read_only("angleFlap", [](const A& a) { return a.angleFlap; }),
    };
    for (const std::string& name : SurfacePaths::names())
        own.push_back(P::make(
            name, [name](const A& a) { return a.paths.get(name); },
            [name](A& a, const orv::Value& v) {
                return set_manager_value(a, name, v, a.gearFlag, a.paths) == ManagerValue::Set;
            }));
    return own;
}

}  // namespace orvanta
