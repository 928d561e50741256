/*
 * Looks up the plane's parts and collision shapes once at set-up, keeps handles to them, and then
 * each frame turns the left flap by the amount flap_experiment_turn gives. Parts that are not
 * found are named in a single log line, and without a left flap the frame update does nothing.
 */
#include "game/managers/AnimManager.h"

#include "game/managers/rules/flap_experiment.h"
#include "game/node_helpers.h"
#include "orv/log.h"
#include "orv/properties.h"
#include "orv/scene3d/node3d.h"

namespace orvanta {

void AnimManager::_ready() {
    Base::_ready();
    std::string missing;
    for (size_t i = 0; i < paths.size(); ++i) {
        orv::Node* n = paths[i].empty() ? nullptr : get_node(paths[i]);
        parts_[i] = handle_to<orv::Node3D>(n);
        if (!parts_[i].valid()) missing += std::string(missing.empty() ? "" : ", ") + kPartNames[i];
    }
    orv::Node* plane = parent();
    for (size_t i = 0; i < shapes_.size(); ++i)
        shapes_[i] = plane && plane->find_child(kShapeNames[i]) ? plane->find_child(kShapeNames[i])->handle()
                                                                : orv::Handle<orv::Node>();
    if (!missing.empty()) orv::log_info("AnimManager (flap experiment): no node for " + missing);
}

void AnimManager::_process(double delta) {
    Base::_process(delta);
    orv::Node3D* flap = flap_L();
    if (!flap) return;
    // The angle goes in as degrees and the turn comes back in radians. At 60 frames a second a
    // frame turns -2/60 = -0.033 radians, about -1.9 degrees.
    const double turn = flap_experiment_turn(flap->rotation_degrees().x, delta);
    if (turn != 0.0) flap->rotate_object_local({1.0f, 0.0f, 0.0f}, static_cast<float>(turn));
}

namespace {
std::vector<orv::Property<orv::Node>> part_path_properties() {
    using P = orv::Props<AnimManager>;
    std::vector<orv::Property<orv::Node>> own;
    for (size_t i = 0; i < AnimManager::kPartNames.size(); ++i)
        own.push_back(P::make(
            AnimManager::kPartNames[i], [i](const AnimManager& a) { return orv::Value(a.paths[i]); },
            [i](AnimManager& a, const orv::Value& v) { return orv::value_to_string(v, a.paths[i]); }));
    return own;
}
}  // namespace

const orv::PropertyTable<orv::Node>& AnimManager::properties() const {
    static const orv::PropertyTable<orv::Node> table(&Base::properties(), part_path_properties());
    return table;
}

}  // namespace orvanta
