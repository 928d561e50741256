/*
 * Advances two clocks every physics tick, samples the size curve with one and the three dissolve
 * curves with the other, and writes the results to the shells. The shells are reached through
 * handles that find_parts refreshes before they are used. When the dissolve clock runs out, the
 * effect queues its own scene for removal and ignores further ticks.
 */
#include "game/plane/parts/afx2_Explo.h"

#include <algorithm>

#include "game/data/exact_cast.h"
#include "game/node_helpers.h"
#include "game/plane/parts/plane_parts_util.h"
#include "orv/properties.h"
#include "orv/scene3d/material.h"
#include "orv/scene3d/visual_instance3d.h"
#include "orv/scene_tree.h"
#include "orv/value.h"

namespace orvanta {

namespace {

struct CurveProp {
    const char* name;
    std::shared_ptr<const orv::Curve> afx2_Explo::*member;
};

constexpr CurveProp kCurves[] = {
    {"scaleCurva", &afx2_Explo::scaleCurva},
    {"disolveCurvaOUT", &afx2_Explo::disolveCurvaOUT},
    {"disolveCurvaMID", &afx2_Explo::disolveCurvaMID},
    {"disolveCurvaIN", &afx2_Explo::disolveCurvaIN},
};

// A curve that is not set yields the fallback: size 1 before escalaFator, and dissolve 0, which
// leaves the shell fully visible.
double sample(const std::shared_ptr<const orv::Curve>& c, double x, double fallback) {
    return c ? c->sample(static_cast<float>(x)) : fallback;
}

}  // namespace

afx2_Explo::afx2_Explo() = default;
afx2_Explo::~afx2_Explo() = default;

const orv::PropertyTable<orv::Node>& afx2_Explo::properties() const {
    using P = orv::Props<afx2_Explo>;
    // The table is built once and shared by every instance, so the accessors capture a member
    // pointer and receive the object as an argument.
    static const orv::PropertyTable<orv::Node> table(&Base::properties(), [] {
        std::vector<orv::Property<orv::Node>> own;
        for (const CurveProp& c : kCurves) {
            const auto member = c.member;
            const std::string where = std::string("afx2_Explo.") + c.name;
            own.push_back(P::make(
                c.name, [member](const afx2_Explo& e) { return parts::curve_value(e.*member); },
                [member, where](afx2_Explo& e, const orv::Value& v) {
                    return parts::curve_from_value(v, where, e.*member);
                }));
        }
        own.push_back(P::field("escalaFator", &afx2_Explo::escalaFator));
        own.push_back(P::field("timeFator", &afx2_Explo::timeFator));
        return own;
    }());
    return table;
}

void afx2_Explo::_ready() {
    Base::_ready();
    // Each explosion dissolves on its own, not every copy of the material.
    if (orv::Node* shells = find_child("ANimeEFCTS3"))
        for (const char* n : {"sfx_IN", "sfx_MID", "sfx_OUT"})
            if (auto* mesh = dynamic_cast<orv::MeshInstance3D*>(shells->find_child(n)))
                mesh->make_material_unique();
}

// A missing mesh is skipped, and a material of neither kind is left as it is. On a plain material
// an amount of 0.25 gives an alpha of 0.75.
void afx2_Explo::set_dissolve(orv::MeshInstance3D* mesh, double amount) {
    if (!mesh) return;
    const orv::Material3DPtr& m = mesh->material();
    if (auto* shader = class_cast<orv::ShaderMaterial3D>(m.get())) {
        shader->set_uniform("dissolve_amount", static_cast<float>(amount));
    } else if (auto* standard = class_cast<orv::StandardMaterial3D>(m.get())) {
        // A plain material fades instead of dissolving.
        standard->albedo_color.a = static_cast<float>(1.0 - amount);
    }
}

void afx2_Explo::find_parts() {
    if (!found_.renew(*this)) return;
    orv::Node* shells = find_child("ANimeEFCTS3");
    // This dereferences shells without a check, so it may run only when s3 is set, as the
    // conditionals below ensure.
    auto shell = [shells](const char* name) {
        return handle_to<orv::MeshInstance3D>(class_cast<orv::MeshInstance3D>(shells->find_child(name)));
    };
    auto* s3 = class_cast<orv::Node3D>(shells);
    shells_ = handle_to<orv::Node3D>(s3);
    out_ = s3 ? shell("sfx_OUT") : orv::Handle<orv::MeshInstance3D>();
    mid_ = s3 ? shell("sfx_MID") : orv::Handle<orv::MeshInstance3D>();
    in_ = s3 ? shell("sfx_IN") : orv::Handle<orv::MeshInstance3D>();
}

void afx2_Explo::_physics_process(double delta) {
    Base::_physics_process(delta);
    if (done_) return;
    t1_ += delta * timeFator;
    t2_ += delta / 2;
    find_parts();
    if (orv::Node3D* s3 = shells_.get()) {
        const float s = static_cast<float>(sample(scaleCurva, t1_, 1.0) * escalaFator);
        // The lower limit also catches a negative product, for example from a negative
        // escalaFator.
        s3->set_scale(glm::vec3(std::max(s, 0.001f)));  // a zero scale has no inverse
        set_dissolve(out_.get(), sample(disolveCurvaOUT, t2_, 0.0));
        set_dissolve(mid_.get(), sample(disolveCurvaMID, t2_, 0.0));
        set_dissolve(in_.get(), sample(disolveCurvaIN, t2_, 0.0));
    }
    // t2_ gains half of each delta, so it reaches 5 after 10 seconds; timeFator changes the growth
    // only, not the lifetime.
    if (t2_ >= 5) {
        done_ = true;
        // The tree's root must survive, so an effect placed directly under it removes only itself.
        orv::Node* p = parent();
        (p && p != tree()->root() ? p : this)->queue_free();
    }
}

}  // namespace orvanta
