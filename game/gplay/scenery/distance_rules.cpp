/*
 * Shows, hides, scales or swaps scenery by its distance from a camera. DistanceRule looks for the
 * camera in _ready, and its timer then calls the virtual check(), where each subclass applies its
 * own rule to camera_distance(). Finding no camera in _ready sets stopped_, which ends the timed
 * checks. A camera lost later is searched for again at each check, and the object keeps its state
 * while the distance comes back negative.
 */
#include "game/gplay/scenery/distance_rules.h"

#include <glm/geometric.hpp>

#include "game/data/game_manager.h"
#include "game/gplay/scenery/rules/scenery_rules.h"
#include "game/node_helpers.h"
#include "orv/log.h"
#include "orv/properties.h"
#include "orv/scene3d/camera3d.h"
#include "orv/scene_tree.h"

namespace orvanta {

namespace {

// Depth first, in tree order: the first 3D camera named "Camera".
orv::Camera3D* first_camera(orv::Node* n) {
    if (!n) return nullptr;
    // The name alone does not end the search: a node called "Camera" of another type is passed
    // over and its children are still searched.
    if (n->name() == "Camera")
        if (auto* c = dynamic_cast<orv::Camera3D*>(n)) return c;
    for (const auto& child : n->children())
        if (orv::Camera3D* c = first_camera(child.get())) return c;
    return nullptr;
}

}  // namespace

// --- the shared rule ---------------------------------------------------------------------

const orv::PropertyTable<orv::Node>& DistanceRule::properties() const {
    using P = orv::Props<DistanceRule>;
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(), {
                                 P::field("lod_distance", &DistanceRule::lod_distance),
                                 P::field("lod_proximity", &DistanceRule::lod_proximity),
                                 P::field("interval", &DistanceRule::interval),
                                 P::field("auto_detect_camera", &DistanceRule::auto_detect_camera),
                                 P::field("camera", &DistanceRule::camera),
                             });
    return table;
}

bool DistanceRule::on_phone() const {
    const GameManager* g = gm(this);
    return g && g->mobile;
}

bool DistanceRule::find_camera() {
    orv::Node3D* found = nullptr;
    if (auto_detect_camera) {
        found = first_camera(tree() ? tree()->root() : nullptr);
    } else if (!camera.empty()) {
        found = dynamic_cast<orv::Camera3D*>(get_node(camera));
    }
    // Stored even when nothing was found, so a failed search also clears the old handle.
    camera_ = handle_to<orv::Node3D>(found);
    return found != nullptr;
}

double DistanceRule::camera_distance() {
    // Real distances are never negative, so -1 can only mean that there is no camera. The search
    // walks the tree only when the handle has gone stale.
    if (!camera_ && !find_camera()) return -1.0;
    return glm::distance(camera_->global_position(), global_position());
}

void DistanceRule::_ready() {
    Base::_ready();
    if (!find_camera()) {
        orv::log_info("Camera not found. LOD will not work.");
        stopped_ = true;
        return;
    }
    // The first check runs at once, so the object need not wait a whole interval for its proper
    // state.
    check();
}

void DistanceRule::_process(double delta) {
    if (stopped_) return;
    timer_ += delta;
    if (timer_ <= interval) return;
    // The excess is dropped, not carried over: with an interval of 0.5 and frames of 0.2 s, the
    // check runs at 0.6 s and the count starts again from 0.
    timer_ = 0;
    check();
}

// --- single clouds -----------------------------------------------------------------------

void CLD::_ready() {
    // This already runs CLD::check() through the virtual call, before the cloud has its random
    // height.
    DistanceRule::_ready();
    if (is_queued_for_deletion()) return;
    GameManager* g = gm(this);
    if (g && g->mobile) {
        queue_free();
        return;
    }
    // The conditional yields a temporary, so this is a copy of array100 that the reference keeps
    // alive until the function ends.
    const std::vector<int>& table = g ? g->array100 : std::vector<int>{};
    Rng fallback;
    Rng& rng = g ? g->rng : fallback;
    const int64_t at = rng.randi_range(0, 100);
    // The draw is an index into the table; one past its end stands for itself, so with an empty
    // table a draw of 42 gives entry 42.
    const int entry =
        at < static_cast<int64_t>(table.size()) ? table[static_cast<size_t>(at)] : static_cast<int>(at);
    if (!scenery::cloud_stays(entry)) {
        // Leaving here skips the two draws below: a removed cloud takes one draw from the
        // GameManager's shared stream, a kept one three. Moving a draw would change what later
        // users of that stream get.
        queue_free();
        return;
    }
    // Overrides what the check in DistanceRule::_ready() set; the next timed check decides by
    // distance again.
    show();
    glm::vec3 p = position();
    p.y = static_cast<float>(rng.randf_range(80.0, 300.0));
    set_position(p);
    glm::vec3 r = rotation_degrees();
    r.y = static_cast<float>(rng.randf_range(0.0, 180.0));
    set_rotation_degrees(r);
}

void CLD::check() {
    const double d = camera_distance();
    if (d < 0) return;
    set_visible(
        scenery::within_distance(d, lod_proximity, scenery::phone_distance(lod_distance, on_phone())));
}

// --- light points ------------------------------------------------------------------------

void lightPoint2::check() {
    const double d = camera_distance();
    if (d < 0) return;
    set_visible(scenery::within_distance(d, lod_proximity, lod_distance));
    const float s = static_cast<float>(scenery::light_point_scale(d));
    // Sets the scale outright, replacing any the scene gave. Only direct children are scaled, and
    // those that are not 3D nodes are skipped.
    for (const auto& c : children())
        if (auto* n = dynamic_cast<orv::Node3D*>(c.get())) n->set_scale({s, s, s});
}

// --- plain scenery -----------------------------------------------------------------------

void LODSimples::check() {
    const double d = camera_distance();
    if (d < 0) return;
    set_visible(
        scenery::within_distance(d, lod_proximity, scenery::phone_distance(lod_distance, on_phone())));
}

// --- three detail levels -----------------------------------------------------------------

const orv::PropertyTable<orv::Node>& LevelOfDetail::properties() const {
    using P = orv::Props<LevelOfDetail>;
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(), {
                                 P::field("lod_distance_0", &LevelOfDetail::lod_distance_0),
                                 P::field("lod_distance_1", &LevelOfDetail::lod_distance_1),
                                 P::field("lod_distance_2", &LevelOfDetail::lod_distance_2),
                                 P::field("lod_culling", &LevelOfDetail::lod_culling),
                                 P::field("mesh_lod0k", &LevelOfDetail::mesh_lod0k),
                                 P::field("mesh_lod1k", &LevelOfDetail::mesh_lod1k),
                                 P::field("mesh_lod2k", &LevelOfDetail::mesh_lod2k),
                                 P::field("plantsK", &LevelOfDetail::plantsK),
                             });
    return table;
}

// Uses its own three distances instead of the inherited lod_distance, each passed through
// phone_distance first.
void LevelOfDetail::check() {
    const double d = camera_distance();
    if (d < 0) return;
    const bool phone = on_phone();
    const scenery::LodView v = scenery::lod_view(d, scenery::phone_distance(lod_distance_0, phone),
                                                 scenery::phone_distance(lod_distance_1, phone),
                                                 scenery::phone_distance(lod_distance_2, phone), lod_culling);
    // The order must match the numbers in v.mesh: at most one mesh is shown, and a number outside
    // 0 to 2 hides all three. The plants are switched separately.
    const std::string* meshes[] = {&mesh_lod0k, &mesh_lod1k, &mesh_lod2k};
    for (int i = 0; i < 3; ++i) set_shown(get_node(*meshes[i]), v.mesh == i);
    set_shown(get_node(plantsK), v.plants);
}

// Takes the place of the base class timer, whose _process this class overrides with an empty body.
// Both use timer_, so running both would count the time twice.
void LevelOfDetail::_physics_process(double delta) {
    if (stopped_) return;
    timer_ += delta;
    if (timer_ <= interval) return;
    timer_ = 0;
    check();
}

}  // namespace orvanta
