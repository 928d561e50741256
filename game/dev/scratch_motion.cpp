/*
 * Drives small test nodes from their frame callbacks. A typical callback looks up its children or
 * siblings by name, passes positions to the plain functions of scratch_rules and writes the result
 * back as a rotation, position or mesh. When a needed node is missing the callback leaves early,
 * so an incomplete scene does nothing instead of failing. Running values such as velocities,
 * timers and the turn state live in the nodes and carry over between frames.
 */
#include "game/dev/scratch_motion.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "orv/engine.h"
#include "orv/input.h"
#include "orv/log.h"
#include "orv/physics/ray_cast_3d.h"
#include "orv/properties.h"
#include "orv/scene3d/camera3d.h"
#include "orv/scene_file.h"
#include "orv/ui/controls.h"

namespace orvanta {

namespace {

// Null when the node has no parent or when the named child is not a Node3D, so callers test one
// pointer for each of these cases.
orv::Node3D* sibling3d(const orv::Node* n, const char* name) {
    const orv::Node* p = n->parent();
    return p ? dynamic_cast<orv::Node3D*>(p->find_child(name)) : nullptr;
}

glm::dvec3 at(const orv::Node3D* n) { return glm::dvec3(n->global_position()); }

}  // namespace

// --- Extra_Camera ----------------------------------------------------------------

void Extra_Camera::_physics_process(double delta) {
    if (auto* mesh = dynamic_cast<orv::Node3D*>(find_child("MeshInstance2"))) {
        glm::vec3 r = mesh->rotation_degrees();
        const float dt = static_cast<float>(delta);
        // Closes a third of the gap to 70 degrees per second: at x = 10 it rises by 20 degrees a
        // second. An angle already above 70 is left alone.
        if (r.x < 70.0f) r.x += (70.0f - r.x) / 3.0f * dt;
        // The z angle loses half its value per second, so 10 falls at 5 degrees a second. Inside
        // the band of 0.5 either side of zero it stays as it is.
        if (r.z > 0.5f)
            r.z -= r.z / 2.0f * dt;
        else if (r.z < -0.5f)
            r.z += -r.z / 2.0f * dt;
        mesh->set_rotation_degrees(r);
    }
    const orv::Input* in = input();
    if (in && in->is_action_just_released("up")) {
        orv::Camera3D* first = nullptr;
        // The search stops at the first camera not called "Camera2", so child order decides which
        // one is swapped when there are several.
        for (int i = 0; i < child_count() && !first; ++i) {
            auto* c = dynamic_cast<orv::Camera3D*>(child(i));
            if (c && c->name() != "Camera2") first = c;
        }
        auto* second = dynamic_cast<orv::Camera3D*>(find_child("Camera2"));
        // Both cameras must exist, or the view stays as it is. If neither is current, `first` is
        // chosen.
        if (first && second) (first->is_current() ? second : first)->make_current();
    }
    if (auto* debug = dynamic_cast<orv::Label*>(find_child("Debug"))) {
        // Without a running engine the label shows the default values of FrameStats.
        orv::FrameStats s;
        if (const orv::Engine* e = orv::Engine::current()) s = e->stats();
        debug->set_text("FPS: " + scratch_number(s.fps) + "\nOn-Screen Verts: " + std::to_string(s.vertices) +
                        "\nOn-Screen DCALLS: " + std::to_string(s.draw_calls));
    }
}

// --- Extra_MeshInstance2 -----------------------------------------------------------

void Extra_MeshInstance2::_process(double delta) {
    elapsed_ += delta;
    glm::vec3 r = rotation_degrees();
    // The angle is set from the total time, not added to the last one, so rounding in the stored
    // rotation does not build up: after 3 s it is 30 degrees.
    r.z = static_cast<float>(elapsed_ * 10.0);
    set_rotation_degrees(r);
    move_and_slide_delta(delta, glm::vec3(0.0f));
}

// --- testeLerp ---------------------------------------------------------------------

void testeLerp::_process(double delta) {
    auto* obj = dynamic_cast<orv::Node3D*>(find_child("obj"));
    auto* target = dynamic_cast<orv::Node3D*>(find_child("target"));
    if (!obj || !target) return;
    // Measured before this frame's move, so the report comes one frame after the move that closes
    // the gap. A gap of 0.12 with delta 0.1 shrinks to 0.096 now and is reported on the next call.
    const double gap = std::fabs(obj->position().x - target->position().x);
    elapsed += delta;
    obj->set_position(
        glm::vec3(lerp_step(glm::dvec3(obj->position()), glm::dvec3(target->position()), delta)));
    // The flag keeps the line from repeating on later frames; the easing itself goes on.
    if (gap < 0.1 && !reported) {
        reported = true;
        orv::log_info(scratch_number(elapsed));
    }
}

// --- testeAlign ----------------------------------------------------------------------

void testeAlign::_physics_process(double delta) {
    // Gravity builds up in the stored velocity at 10 units per second squared.
    velocity_ += glm::vec3(0.0f, -10.0f, 0.0f) * static_cast<float>(delta);
    glm::vec3 normal(0.0f);
    for (int i = 0; i < child_count(); ++i)
        if (auto* ray = dynamic_cast<orv::RayCast3D*>(child(i))) {
            // The first ray child supplies the normal, read before the body moves. It is used for
            // the log line below; the alignment uses the slide's own collisions.
            normal = ray->get_collision_normal();
            break;
        }
    // The returned velocity replaces the stored one, so the next frame's gravity adds to what the
    // slide left over.
    velocity_ = move_and_slide_delta(delta, velocity_, glm::vec3(0.0f, 1.0f, 0.0f));
    if (normal != glm::vec3(0.0f)) orv::log_info(scratch_point(glm::dvec3(normal)));
    for (const orv::KinematicCollision3D& c : slide_collisions()) {
        // Read again for each collision, so with several contacts each alignment starts from the
        // one before.
        orv::Transform3D t = global_transform();
        const glm::vec3 n = c.normal;
        t.basis[1] = n;
        // Minus z cross n gives an x axis that keeps the basis right-handed: z = (0, 0, 1) and n =
        // (0, 1, 0) give x = (1, 0, 0). The old z axis need not be square to n, so the basis is
        // orthonormalized before it is set.
        t.basis[0] = -glm::cross(t.basis[2], n);
        t.basis = orv::orthonormalized(t.basis);
        set_global_transform(t);
    }
}

// --- testes_MeshInstance ---------------------------------------------------------------

void testes_MeshInstance::build(orv::MeshData& data) const {
    const orv::Node3D* end = sibling3d(this, "MeshInstance2");
    // Leaves `data` untouched, which _ready reads as having no mesh to set.
    if (!end) return;
    const glm::vec3 start = global_position() + glm::vec3(0.0f, 0.5f, 0.0f);
    const std::vector<RibbonVertex> strip = ribbon_strip(start, end->global_position());
    // The strip as triangles: each vertex after the second closes one.
    const uint32_t first = static_cast<uint32_t>(data.positions.size());
    for (const RibbonVertex& v : strip) {
        data.positions.push_back(v.position);
        data.normals.emplace_back(0.0f, 1.0f, 0.0f);
        data.uvs.push_back(v.uv);
        data.colors.emplace_back(1.0f);
    }
    // Each triangle faces up, the side the ribbon's normals give.
    for (uint32_t i = 2; i < strip.size(); ++i) {
        // Eight vertices give six triangles, each sharing two vertices with the one before.
        uint32_t a = first + i - 2, b = first + i - 1, c = first + i;
        const glm::vec3 n =
            glm::cross(data.positions[b] - data.positions[a], data.positions[c] - data.positions[a]);
        // Neighbouring triangles of a strip wind in opposite directions, so about every second one
        // needs the swap. For a flat ribbon along +x the first triangle's normal points down and
        // is swapped, while the second already points up.
        if (n.y < 0.0f) std::swap(b, c);
        data.indices.insert(data.indices.end(), {a, b, c});
    }
}

void testes_MeshInstance::_ready() {
    orv::MeshData data;
    build(data);
    orv::log_info("generate!");
    // The second call appends to the same data, so the mesh holds two equal ribbons: 16 vertices
    // and 36 indices.
    build(data);
    if (!data.positions.empty()) set_mesh(orv::Mesh::create(std::move(data)));
}

// --- testeLookAt, angulo ---------------------------------------------------------------

void testeLookAt::_ready() {
    const orv::Node3D* other = sibling3d(this, "MeshInstance2");
    if (!other) return;
    // This setter takes radians, as look_at_yaw returns them. Any pitch or roll is cleared, and
    // when the two share a ground point the old rotation stays.
    if (auto yaw = look_at_yaw(at(this), at(other)))
        set_rotation(glm::vec3(0.0f, static_cast<float>(*yaw), 0.0f));
}

void angulo::_ready() {
    auto* p = dynamic_cast<orv::Node3D*>(find_child("P"));
    auto* q = dynamic_cast<orv::Node3D*>(find_child("Q"));
    if (!p || !q) {
        orv::log_warn("angulo: needs the child points P and Q");
        return;
    }
    orv::log_info(scratch_number(angulo_course(at(p), at(q))));
}

// --- polygonTrail ----------------------------------------------------------------------

void polygonTrail::_process(double /*delta*/) {
    orv::Node* shape = find_child("CSGPolygon");
    if (!shape) return;
    // The outline is rebuilt from the current radius and resolution on each call, so a changed
    // property shows on the next frame.
    orv::Value outline = orv::Value::array();
    for (const glm::vec2& p : circle_outline(lineRadius, lineResolution)) outline.push_back({p.x, p.y});
    shape->set_extra_property("polygon", outline);
}

// The table is built once, shared by the instances of this class and chained to the base class's
// properties. Setting lineResolution through it clamps the value, so 5000 is stored as 4096 and -3
// as 0; code that writes the public member directly skips that clamp.
const orv::PropertyTable<orv::Node>& polygonTrail::properties() const {
    using P = orv::Props<polygonTrail>;
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(),
        {
            P::field("lineRadius", &polygonTrail::lineRadius),
            P::accessor(
                "lineResolution", [](const polygonTrail& t) { return t.lineResolution; },
                [](polygonTrail& t, int n) { t.lineResolution = std::clamp(n, 0, 4096); }),
        });
    return table;
}

// --- rotateTowards, rotateTowards2 ---------------------------------------------------------

void rotateTowards::_ready() {
    const orv::Node3D* target = sibling3d(this, "target");
    if (!target) return;
    orv::log_info(scratch_number(rotation_degrees().y) + " " +
                  scratch_number(facing_yaw(at(this), at(target))));
}

void rotateTowards::_process(double delta) {
    const orv::Node3D* target = sibling3d(this, "target");
    if (!target) return;
    glm::vec3 r = rotation_degrees();
    // The yaw is read back from the node each frame, so this continues from whatever rotation the
    // body has now. At delta 0.1 it closes a tenth of the gap.
    r.y = static_cast<float>(ease_yaw(r.y, facing_yaw(at(this), at(target)), delta));
    set_rotation_degrees(r);
}

void rotateTowards2::_ready() {
    // The yaw must be saved before the rotation is cleared, or the turn would start from 0. The
    // first step therefore adds to the saved yaw while it reads a current yaw of 0.
    turn_.turning_yaw = rotation_degrees().y;
    set_rotation_degrees(glm::vec3(0.0f));
}

void rotateTowards2::_process(double delta) {
    const orv::Node3D* target = sibling3d(this, "target");
    if (!target) return;
    // The result replaces the whole rotation, bank included, and its yaw is what the next call
    // reads as the current one.
    set_rotation_degrees(glm::vec3(turn_.step(at(this), at(target), rotation_degrees().y, delta)));
}

// --- testeExplo ----------------------------------------------------------------------------

void testeExplo::_physics_process(double delta) {
    // The wait is served before the press is tested, so a press on the frame that ends it still
    // counts. With frames of 0.04 s the third one reaches 0.12 and unblocks.
    if (blocked_) {
        counter_ += delta;
        if (counter_ > 0.1) {
            blocked_ = false;
            counter_ = 0;
        }
    }
    const orv::Input* in = input();
    // A press during the wait is dropped, not queued.
    if (blocked_ || !in || !in->is_action_just_pressed("cam")) return;
    // `fx` owns the new node and fx3d merely points into it. On the failure path below, `fx` frees
    // whatever was made, and blocked_ stays false so the next press tries again.
    std::unique_ptr<orv::Node> fx = orv::instantiate_scene(effect);
    auto* fx3d = dynamic_cast<orv::Node3D*>(fx.get());
    if (!fx3d) {
        orv::log_warn("testeExplo: cannot spawn " + effect);
        return;
    }
    // Rotation and place are set before add_child takes over ownership, so the effect enters the
    // tree already in position: a random yaw, and x and z within 20 units of this node's origin.
    fx3d->set_rotation_degrees(glm::vec3(0.0f, static_cast<float>(rng.randf_range(0, 360)), 0.0f));
    fx3d->set_position(glm::vec3(static_cast<float>(rng.randf_range(-20, 20)), 0.0f,
                                 static_cast<float>(rng.randf_range(-20, 20))));
    add_child(std::move(fx));
    blocked_ = true;
}

const orv::PropertyTable<orv::Node>& testeExplo::properties() const {
    using P = orv::Props<testeExplo>;
    static const orv::PropertyTable<orv::Node> table(&Base::properties(),
                                                     {P::field("effect", &testeExplo::effect)});
    return table;
}

// --- wind ---------------------------------------------------------------------------------

void wind::draw_velocity() {
    // A sign and fraction times a strength of 2 to 5, so each axis stays within 5 units a second
    // either way and can be near zero. The order of the four draws decides which wind a given
    // generator state produces.
    const double u1 = rng.randf_range(-1, 1), s1 = rng.randf_range(2, 5);
    const double u2 = rng.randf_range(-1, 1), s2 = rng.randf_range(2, 5);
    velocity_ = glm::vec3(static_cast<float>(u1 * s1), 0.0f, static_cast<float>(u2 * s2));
}

void wind::_ready() { draw_velocity(); }

void wind::_physics_process(double delta) {
    // Turned and scaled by the body's own orientation at every update.
    const glm::vec3 v = global_transform().basis * velocity_;
    // The moved velocity is stored and turned by the basis again at the next update, so a body
    // that is not at identity keeps changing its course.
    velocity_ = move_and_slide_delta(delta, v, glm::vec3(0.0f, 1.0f, 0.0f));
    const orv::Input* in = input();
    // Drawn after the move, so the new wind takes effect from the next update.
    if (in && in->is_action_just_pressed("Map")) draw_velocity();
}

}  // namespace orvanta
