/*
 * Keeps a list of light points in this node's own space and draws them as instances of one quad.
 * add_runway() and add_point() only append to the list; check() rebuilds the instances from it,
 * first in _ready() and then on a timer while the node is visible. A light added in between
 * therefore appears at the next check.
 */
#include "game/gplay/scenery/night_lights.h"

#include <glm/geometric.hpp>

#include "game/gplay/scenery/rules/night_lights_rules.h"
#include "game/gplay/scenery/rules/scenery_rules.h"
#include "orv/properties.h"
#include "orv/scene3d/camera3d.h"

namespace orvanta {

namespace {

constexpr float kRunwayLightSpacing = 26.0f;
constexpr int kEndLights = 6;
constexpr float kLightHeight = 0.35f;

}  // namespace

const orv::PropertyTable<orv::Node>& NightLights::properties() const {
    using P = orv::Props<NightLights>;
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(),
        {
            P::field("lod_distance", &NightLights::lod_distance),
            P::field("interval", &NightLights::interval),
            P::field("size", &NightLights::size),
            P::read_only("light_count", [](const NightLights& n) { return n.light_count(); }),
        });
    return table;
}

void NightLights::_ready() {
    Base::_ready();
    // The quad has side 1, so the instance scale set in check() is the light's side length. A mesh
    // from the scene is kept.
    if (!mesh()) set_mesh(orv::Mesh::quad({1.0f, 1.0f}));
    if (!material()) {
        // Unlit dots that shine through fog and dusk alike, always facing the camera.
        auto m = std::make_shared<orv::StandardMaterial3D>();
        m->unshaded = true;
        m->disable_fog = true;
        m->billboard = orv::BillboardMode::Enabled;
        m->cull_mode = orv::CullMode::Disabled;
        set_material(m);
    }
    check();
}

void NightLights::add_runway(const orv::MeshInstance3D& runway) {
    const orv::MeshPtr& m = runway.mesh();
    if (!m) return;
    const orv::AABB box = m->bounds();
    const glm::vec3 lo = box.position, span = box.size;
    const glm::vec2 centre(lo.x + span.x * 0.5f, lo.z + span.z * 0.5f);
    // Goes from the runway's space through the world into this node's space. The result is stored,
    // so a runway moved afterwards leaves its lights behind.
    const orv::Transform3D to_here = global_transform().affine_inverse() * runway.global_transform();
    for (const scenery::LightPoint& p :
         scenery::runway_lights(centre, span.x, span.z, kRunwayLightSpacing, kEndLights))
        points_.push_back({to_here.xform({p.at.x, lo.y + kLightHeight, p.at.y}), p.color});
}

void NightLights::add_point(glm::vec3 world_point, glm::vec4 color) {
    points_.push_back({to_local(world_point), color});
}

void NightLights::check() {
    orv::Camera3D* cam = orv::view_camera(orv::view_root_of(this));
    // Moving the eye into this node's space once saves converting every point in the loop.
    const glm::vec3 eye = cam ? to_local(cam->eye_position()) : glm::vec3(0.0f);
    std::vector<orv::MultiMeshInstance> list;
    list.reserve(points_.size());
    for (const Point& p : points_) {
        // Without a camera every light counts as 1000 units away, so all get the same size.
        const double d = cam ? glm::distance(eye, p.at) : 1000.0;
        if (!scenery::within_distance(d, 0.0, lod_distance)) continue;
        const float s = size * static_cast<float>(scenery::light_point_scale(d));
        orv::MultiMeshInstance inst;
        inst.transform.basis = glm::mat3(s);
        inst.transform.origin = p.at;
        inst.color = p.color;
        list.push_back(inst);
    }
    set_instances(std::move(list));
}

void NightLights::_process(double delta) {
    // The timer stands still while the node is hidden, so the old sizes remain until the rest of
    // the interval has passed.
    if (!is_visible_in_tree()) return;
    timer_ += delta;
    if (timer_ <= interval) return;
    timer_ = 0;
    check();
}

}  // namespace orvanta
