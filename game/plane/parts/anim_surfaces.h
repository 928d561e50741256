#pragma once
// The moving surfaces of a plane's model that the animation managers turn:
// ailerons, elevators and the inner and outer flaps, each reached by an
// optional node path from the manager. Every surface keeps the rotation it
// had at set-up and only its z angle is driven, so the meshes never drift.
#include <cstdint>
#include <string>
#include <vector>

#include "orv/handle.h"
#include "orv/value.h"

namespace orv {
class Node;
class Node3D;
}  // namespace orv

namespace orvanta {

struct SurfacePaths {
    std::string aileron_LPath, aileron_RPath;  // ailerons
    std::string prof_LPath, prof_RPath;        // elevators
    std::string flapIn_LPath, flapIn_RPath;    // inner flaps
    std::string flapEx_LPath, flapEx_RPath;    // outer flaps

    // The scene-file names of the paths; false when `name` is not one of them.
    bool set(std::string_view name, const orv::Value& value);
    orv::Value get(std::string_view name) const;  // null when not a path name
    // The scene-file names of all the paths.
    static const std::vector<std::string>& names();
};

// The gear clips' calls on an animation manager: "_gear_is_up" sets its gear
// flag to 1, "_gear_is_down" to 0; false for any other method.
bool gear_clip_method(std::string_view method, int& gear_flag);

// A scene-file value of an animation manager ("gearFlag" or a surface path).
// The values stay readable by name as extra properties of the node too, for
// tools and scripts that read a node's leftover properties.
enum class ManagerValue { NotOurs, Set, Bad };
ManagerValue set_manager_value(orv::Node& manager, std::string_view name, const orv::Value& value,
                               int& gear_flag, SurfacePaths& paths);

class PlaneSurfaces {
public:
    // Finds the surfaces named by the paths, relative to `from`.
    void resolve(const orv::Node* from, const SurfacePaths& paths);

    bool has_ailerons() const { return aileron_L_.node.valid() && aileron_R_.node.valid(); }
    bool has_elevators() const { return prof_L_.node.valid() && prof_R_.node.valid(); }
    // Both ailerons the same angle.
    void set_ailerons(double deg);
    // Left elevator `deg`, right the negative.
    void set_elevators(double left_deg);
    // Inner and outer left `deg`, right ones the negative.
    void set_flaps(double left_deg);

    double aileron_angle() const;   // the left aileron's z angle now (0 without one)
    double elevator_angle() const;  // the left elevator's
    double flap_angle() const;      // the inner left flap's

private:
    struct Surface {
        orv::Handle<orv::Node3D> node;
        float rest_x = 0, rest_y = 0;  // the set-up rotation's other two angles
        double z = 0;
        // The transform serial right after this surface's last turn: while
        // nothing else has turned it, a turn to the same angle is not made again.
        bool turned = false;
        uint64_t turned_serial = 0;
    };
    static void bind(Surface& s, const orv::Node* from, const std::string& path);
    static void turn(Surface& s, double deg);
    Surface aileron_L_, aileron_R_, prof_L_, prof_R_, flapIn_L_, flapIn_R_, flapEx_L_, flapEx_R_;
};

}  // namespace orvanta
