#pragma once
// KinematicBody3D: a body moved by code. It sweeps its convex child shapes
// (box, sphere, capsule, cylinder, convex; concave and heightmap shapes on a
// moving body are ignored) through the world and stops at bodies on the
// layers of its collision_mask. Areas never stop it.
//
// Scene-file properties (besides those of CollisionObject3D):
//   "safe_margin": gap kept between the body and what it touches (default 0.001)
//   "move_lock_x", "move_lock_y", "move_lock_z": bool (default false): motion
//       along that world axis is dropped by every move (velocity and motion
//       components set to 0 before moving).
#include <cstdint>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

#include "orv/physics/collision_object_3d.h"

namespace orv {

class CollisionShape3D;

// One contact of a move.
struct KinematicCollision3D {
    Handle<Node> collider;        // the body hit (tests invalid once freed)
    std::string collider_name;    // its node name at the time of the hit
    uint32_t collider_layer = 0;  // its collision_layer at the time of the hit
    // The shapes that met (plain pointers: read them right after the move,
    // before anything can free a shape).
    CollisionShape3D* collider_shape = nullptr;  // the shape of the collider that was hit
    CollisionShape3D* local_shape = nullptr;     // the shape of the moving body that hit
    glm::vec3 position{0.0f};                    // contact point, world space
    glm::vec3 normal{0.0f, 1.0f, 0.0f};          // unit, pointing from the collider towards the body
    glm::vec3 travel{0.0f};                      // the part of the motion that was done
    glm::vec3 remainder{0.0f};                   // the part that was not
    Node* get_collider() const { return collider.get(); }
};

class KinematicBody3D : public PhysicsBody3D {
    ORV_CLASS(KinematicBody3D, PhysicsBody3D)
public:
    static constexpr float kDefaultFloorMaxAngle = 0.785398f;  // 45 degrees, radians

    KinematicBody3D() : PhysicsBody3D(Kind::Kinematic) {}

    // Moves by `velocity` x the physics step (the tree's time_scale / 60;
    // 1 / 60 outside a tree), sliding along what it touches, at most
    // `max_slides` times. `up` is the floor's direction (zero: everything is a
    // wall). A contact whose normal is within `floor_max_angle` (radians) of
    // `up` is floor, within it of -up ceiling, else wall. With
    // `stop_on_slope`, a body on the floor does not slide down a slope under
    // a velocity that only pushes it into the floor.
    // Returns the velocity left after sliding (its parts into the touched
    // surfaces removed, so a body that lands stops falling). The contacts of
    // this move replace those of the previous one.
    glm::vec3 move_and_slide(glm::vec3 velocity, glm::vec3 up = glm::vec3(0.0f), bool stop_on_slope = false,
                             int max_slides = 4, float floor_max_angle = kDefaultFloorMaxAngle);
    // The same with an explicit step length in seconds.
    glm::vec3 move_and_slide_delta(double delta, glm::vec3 velocity, glm::vec3 up = glm::vec3(0.0f),
                                   bool stop_on_slope = false, int max_slides = 4,
                                   float floor_max_angle = kDefaultFloorMaxAngle);

    // Moves by `motion` (a displacement, not a velocity) until the first
    // contact. With `test_only` the body stays where it is. Does not change
    // the contacts reported for move_and_slide.
    std::optional<KinematicCollision3D> move_and_collide(glm::vec3 motion, bool test_only = false);
    // True when moving by `motion` from `from` (a global transform) would hit something.
    bool test_move(const Transform3D& from, glm::vec3 motion);

    // --- results of the last move_and_slide -----------------------------------
    int get_slide_count() const { return static_cast<int>(slides_.size()); }
    // Out of range gives nullptr.
    const KinematicCollision3D* get_slide_collision(int index) const;
    const std::vector<KinematicCollision3D>& slide_collisions() const { return slides_; }
    bool is_on_floor() const { return on_floor_; }
    bool is_on_wall() const { return on_wall_; }
    bool is_on_ceiling() const { return on_ceiling_; }
    glm::vec3 get_floor_normal() const { return floor_normal_; }

    float safe_margin() const { return safe_margin_; }
    void set_safe_margin(float m) { safe_margin_ = m > 0 ? m : 0.0f; }
    // Level ground follow for move_and_slide: while every body shape the
    // move can reach is a level box (a runway or taxiway slab) lying under
    // the body's spheres (its wheels) and clear of its other shapes, the move
    // is worked out from the height of the highest slab under each sphere's
    // centre instead of sweeping the shapes through the world. It gives the
    // contacts, floor state and place the sweeps give on those slabs, with
    // one difference: level slabs that meet or overlap count as one surface,
    // so a wheel rolling over the seam between two of them never catches on
    // the edge of the other. Anything else within reach (a step up, a wall,
    // a slope, a terrain, a mesh) takes the sweeps as before. Off by default.
    bool level_ground_follow() const { return level_ground_follow_; }
    void set_level_ground_follow(bool on) { level_ground_follow_ = on; }
    // How many moves of this body took the level ground follow and how many
    // the sweeps (counted only while level_ground_follow is on; tests and
    // benches read them).
    uint64_t level_ground_moves() const { return level_ground_moves_; }
    uint64_t swept_moves() const { return swept_moves_; }

    // Axis 0 = x, 1 = y, 2 = z.
    bool move_lock(int axis) const { return axis >= 0 && axis < 3 && lock_[axis]; }
    void set_move_lock(int axis, bool on) {
        if (axis >= 0 && axis < 3) lock_[axis] = on;
    }

    const PropertyTable<Node>& properties() const override;

private:
    // What a move syncs before it looks: every body it may meet (Full), only
    // this body's subtree (the slides after the first of one move_and_slide),
    // or nothing (the world was synced for this very move already).
    enum class Sync { Full, Subtree, None };
    std::optional<KinematicCollision3D> collide(glm::vec3 motion, bool test_only, Sync sync);
    // The level ground follow (see set_level_ground_follow): the velocity
    // left, or nothing when the move needs the sweeps (the world is synced
    // for it then).
    std::optional<glm::vec3> slide_on_level_ground(glm::vec3 vel, glm::vec3 motion, float cos_floor,
                                                   int max_slides);
    glm::vec3 locked(glm::vec3 v) const;
    std::vector<KinematicCollision3D> slides_;
    bool on_floor_ = false;
    bool on_wall_ = false;
    bool on_ceiling_ = false;
    glm::vec3 floor_normal_{0.0f};
    float safe_margin_ = 0.001f;
    bool lock_[3] = {false, false, false};
    bool level_ground_follow_ = false;
    uint64_t level_ground_moves_ = 0;
    uint64_t swept_moves_ = 0;
};

}  // namespace orv
