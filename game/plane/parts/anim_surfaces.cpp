/*
 * Maps scene-file names to path members through one table, then binds each path to a node and
 * drives that node's z angle. resolve must run before the set_ methods have any effect, because an
 * unbound surface ignores its turns. Each surface remembers its set-up rotation and its last turn,
 * which lets repeated calls with the same angle cost almost nothing.
 */
#include "game/plane/parts/anim_surfaces.h"

#include "orv/scene3d/node3d.h"

namespace orvanta {

namespace {

struct PathName {
    const char* name;
    std::string SurfacePaths::*member;
};

constexpr PathName kPathNames[] = {
    {"aileron_LPath", &SurfacePaths::aileron_LPath}, {"aileron_RPath", &SurfacePaths::aileron_RPath},
    {"prof_LPath", &SurfacePaths::prof_LPath},       {"prof_RPath", &SurfacePaths::prof_RPath},
    {"flapIn_LPath", &SurfacePaths::flapIn_LPath},   {"flapIn_RPath", &SurfacePaths::flapIn_RPath},
    {"flapEx_LPath", &SurfacePaths::flapEx_LPath},   {"flapEx_RPath", &SurfacePaths::flapEx_RPath},
};

}  // namespace

// An unknown method leaves gear_flag untouched.
bool gear_clip_method(std::string_view method, int& gear_flag) {
    if (method == "_gear_is_up")
        gear_flag = 1;
    else if (method == "_gear_is_down")
        gear_flag = 0;
    else
        return false;
    return true;
}

ManagerValue set_manager_value(orv::Node& manager, std::string_view name, const orv::Value& value,
                               int& gear_flag, SurfacePaths& paths) {
    if (name == "gearFlag") {
        if (!orv::value_to_int(value, gear_flag)) return ManagerValue::Bad;
    } else if (!paths.set(name, value)) {
        return ManagerValue::NotOurs;
    }
    // Only accepted values get here, so the extra property is not written for a rejected one.
    manager.set_extra_property(std::string(name), value);
    return ManagerValue::Set;
}

bool SurfacePaths::set(std::string_view name, const orv::Value& value) {
    for (const PathName& p : kPathNames) {
        if (name != p.name) continue;
        if (!value.is_string()) return false;
        this->*p.member = value.get<std::string>();
        return true;
    }
    return false;
}

const std::vector<std::string>& SurfacePaths::names() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> v;
        for (const PathName& p : kPathNames) v.emplace_back(p.name);
        return v;
    }();
    return all;
}

orv::Value SurfacePaths::get(std::string_view name) const {
    for (const PathName& p : kPathNames)
        if (name == p.name) return this->*p.member;
    return {};
}

void PlaneSurfaces::bind(Surface& s, const orv::Node* from, const std::string& path) {
    // Clearing first means that a second resolve with an empty or unknown path drops the old node
    // instead of still turning it.
    s = Surface{};
    if (path.empty() || !from) return;
    auto* n = dynamic_cast<orv::Node3D*>(from->get_node(path));
    if (!n) return;
    s.node = n->handle_as<orv::Node3D>();
    const glm::vec3 r = n->rotation_degrees();
    s.rest_x = r.x;
    s.rest_y = r.y;
    // Starting from the node's own angle lets the angle getters report the set-up pose before the
    // first turn.
    s.z = r.z;
}

void PlaneSurfaces::resolve(const orv::Node* from, const SurfacePaths& p) {
    bind(aileron_L_, from, p.aileron_LPath);
    bind(aileron_R_, from, p.aileron_RPath);
    bind(prof_L_, from, p.prof_LPath);
    bind(prof_R_, from, p.prof_RPath);
    bind(flapIn_L_, from, p.flapIn_LPath);
    bind(flapIn_R_, from, p.flapIn_RPath);
    bind(flapEx_L_, from, p.flapEx_LPath);
    bind(flapEx_R_, from, p.flapEx_RPath);
}

void PlaneSurfaces::turn(Surface& s, double deg) {
    orv::Node3D* n = s.node.get();
    if (!n) return;
    // The same angle alone is not enough to skip: if something else has moved the node, its serial
    // differs and the angle is written again.
    if (s.turned && s.z == deg && n->transform_serial() == s.turned_serial) return;
    s.z = deg;
    n->set_rotation_degrees({s.rest_x, s.rest_y, static_cast<float>(deg)});
    s.turned = true;
    // The serial must be read after the write, or it would not describe the transform this turn
    // left behind.
    s.turned_serial = n->transform_serial();
}

void PlaneSurfaces::set_ailerons(double deg) {
    turn(aileron_L_, deg);
    turn(aileron_R_, deg);
}

void PlaneSurfaces::set_elevators(double left_deg) {
    // The sides are mirrored: 10 turns the left elevator to 10 and the right one to -10. The
    // ailerons above get the same sign on both sides.
    turn(prof_L_, left_deg);
    turn(prof_R_, -left_deg);
}

void PlaneSurfaces::set_flaps(double left_deg) {
    turn(flapIn_L_, left_deg);
    turn(flapEx_L_, left_deg);
    turn(flapIn_R_, -left_deg);
    turn(flapEx_R_, -left_deg);
}

double PlaneSurfaces::aileron_angle() const { return aileron_L_.z; }
double PlaneSurfaces::elevator_angle() const { return prof_L_.z; }
double PlaneSurfaces::flap_angle() const { return flapIn_L_.z; }

}  // namespace orvanta
