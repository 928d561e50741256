/*
 * Holds the background, sky, ambient light and fog settings of a scene, evaluates sky and fog
 * colours, and exposes the settings on a node. WorldEnvironment repeats each Environment property
 * as its own and forwards reads and writes to the environment it currently holds. Those forwarders
 * dereference env_ unchecked, so the constructor, set_environment() and the "environment" property
 * all leave it non-null.
 */
#include "orv/scene3d/world_environment.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "orv/content.h"
#include "orv/log.h"
#include "orv/resource.h"
#include "orv/scene3d/material.h"
#include "value3d.h"

namespace orv {

namespace {
// Names as scene files write them. The comparison is exact, so "Sky" is refused.
const std::pair<const char*, Environment::Background> kBackground[] = {
    {"color", Environment::Background::Color}, {"sky", Environment::Background::Sky}};
const std::pair<const char*, Environment::FogMode> kFogMode[] = {
    {"linear", Environment::FogMode::Linear}, {"exponential", Environment::FogMode::Exponential}};

}  // namespace

// Returns the share of fog at a depth, from 0 (clear) to 1 (fog only).
float Environment::fog_amount(float depth) const {
    if (!fog_enabled) return 0.0f;
    if (fog_mode == FogMode::Exponential) {
        // The exponent is squared, so fog builds slowly close by. With density 0.01 and depth 100,
        // d is 1 and the result is 1 - 1/e, about 0.63. Negative depths count as 0, since squaring
        // would otherwise turn them into fog.
        const float d = fog_density * std::max(depth, 0.0f);
        return 1.0f - std::exp(-d * d);
    }
    // An empty or reversed range becomes a hard step at fog_end, which also avoids dividing by
    // zero below. With both ends at 50, depth 49 gives 0 and depth 50 gives 1.
    if (fog_end <= fog_begin) return depth >= fog_end ? 1.0f : 0.0f;
    return std::clamp((depth - fog_begin) / (fog_end - fog_begin), 0.0f, 1.0f);
}

// Colour seen in direction d. Only d.y matters, and it is used as given, so d should be of unit
// length for the gradients to come out right. The sky texture is not sampled here.
glm::vec4 Environment::sky_color(glm::vec3 d) const {
    if (background_mode == Background::Color) return background_color;
    // Must match the sky shader of the renderer.
    glm::vec3 c;
    if (d.y >= 0) {
        // The lower limit on sky_curve prevents a division by zero. t * (2 - t) rises quickly near
        // the horizon and levels off: with sky_curve 0.5 and d.y 0.25, t is 0.5 and the colour is
        // 75% of the way to the top colour.
        const float t = std::clamp(d.y / std::max(sky_curve, 0.001f), 0.0f, 1.0f);
        c = glm::mix(glm::vec3(sky_horizon_color), glm::vec3(sky_top_color), t * (2.0f - t));
    } else {
        // The factor 4 reaches the full bottom colour at d.y = -0.25.
        const float t = std::clamp(-d.y * 4.0f, 0.0f, 1.0f);
        c = glm::mix(glm::vec3(ground_horizon_color), glm::vec3(ground_bottom_color), t);
    }
    if (fog_enabled) {
        // The fog hides the horizon most and thins out towards the zenith (smoothstep 0..0.5).
        const float t = std::clamp(d.y / 0.5f, 0.0f, 1.0f);
        // Below the horizon t is 0, so the ground gets the whole fog_sky_affect. At d.y = 0.25, t
        // and `up` are both 0.5 and half of it remains; from 0.5 upwards the fog is gone.
        const float up = t * t * (3 - 2 * t);
        c = glm::mix(c, glm::vec3(fog_color), std::clamp(fog_sky_affect, 0.0f, 1.0f) * (1.0f - up));
    }
    return {c, 1.0f};
}

const PropertyTable<Environment>& Environment::properties() {
    using P = Props<Environment>;
    using E = Environment;
    static const PropertyTable<Environment> table(
        nullptr, {
                     enum_entry("background_mode", &E::background_mode, kBackground),
                     P::color("background_color", &E::background_color),
                     P::color("sky_top_color", &E::sky_top_color),
                     P::color("sky_horizon_color", &E::sky_horizon_color),
                     P::color("ground_horizon_color", &E::ground_horizon_color),
                     P::color("ground_bottom_color", &E::ground_bottom_color),
                     P::field("sky_curve", &E::sky_curve),
                     P::color("ambient_light_color", &E::ambient_light_color),
                     P::field("ambient_light_energy", &E::ambient_light_energy),
                     P::field("fog_enabled", &E::fog_enabled),
                     P::color("fog_color", &E::fog_color),
                     enum_entry("fog_mode", &E::fog_mode, kFogMode),
                     P::field("fog_begin", &E::fog_begin),
                     P::field("fog_end", &E::fog_end),
                     P::field("fog_density", &E::fog_density),
                     P::field("fog_sky_affect", &E::fog_sky_affect),
                     // A picture path; "" for none. A picture that cannot be loaded is refused.
                     P::make(
                         "sky_texture", [](const E& e) { return e.sky_texture_path; },
                         [](E& e, const Value& v) {
                             if (!v.is_string()) return false;
                             const std::string path = v.get<std::string>();
                             // An empty path skips the loader, so a null texture is an error only
                             // when a path was given. Texture and path are assigned together after
                             // that check, which keeps them in step.
                             TexturePtr t = path.empty() ? nullptr : load_texture_3d(path, false, true);
                             if (!path.empty() && !t) return false;
                             e.sky_texture = std::move(t);
                             e.sky_texture_path = path;
                             return true;
                         }),
                 });
    return table;
}

bool Environment::set_property(std::string_view name, const Value& v) {
    return properties().set(*this, name, v);
}

Value Environment::get_property(std::string_view name) const {
    const auto* p = properties().find(name);
    // An unknown name reads as null.
    return p ? p->get(*this) : Value(nullptr);
}

// Applies every entry it can and carries on past bad ones. False therefore means that at least one
// entry failed, not that nothing changed.
bool Environment::set_properties(const Value& o) {
    if (!o.is_object()) return false;
    bool ok = true;
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!set_property(it.key(), it.value())) {
            log_warn("Environment: bad or unknown property '" + it.key() + "'");
            ok = false;
        }
    return ok;
}

std::shared_ptr<Environment> Environment::load_file(const std::string& full_path, const std::string& path) {
    // The text is read by `path`; full_path only appears in the error message.
    auto text = content().read_text(path, extensions());
    if (!text) return nullptr;
    Value v = parse_json(*text);
    if (v.is_discarded() || !v.is_object()) {
        log_error("environment '" + full_path + "' is not a JSON object");
        return nullptr;
    }
    auto env = std::make_shared<Environment>();
    // The result is ignored on purpose of leniency: a bad property is logged, keeps its default
    // and does not stop the file from loading.
    env->set_properties(v);
    return env;
}

WorldEnvironment::WorldEnvironment() : env_(std::make_shared<Environment>()) {}

void WorldEnvironment::set_environment(EnvironmentPtr env) {
    // Null stands for a fresh default environment, so env_ stays usable.
    env_ = env ? std::move(env) : std::make_shared<Environment>();
    // An environment handed in from code has no file, so "environment" then reads as "".
    path_.clear();
}

const PropertyTable<Node>& WorldEnvironment::properties() const {
    using P = Props<WorldEnvironment>;
    // A lambda builds the list because the forwarded entries are added in a loop. They capture
    // pointers to entries of Environment's static table, which remain valid after this function
    // returns.
    static const PropertyTable<Node> table(&Base::properties(), [] {
        std::vector<Property<Node>> list{
            // An environment file; "" goes back to a default environment of the node's own.
            P::make(
                "environment", [](const WorldEnvironment& w) { return w.path_; },
                [](WorldEnvironment& w, const Value& v) {
                    if (!v.is_string()) return false;
                    const std::string path = v.get<std::string>();
                    if (path.empty()) {
                        w.set_environment(nullptr);
                        return true;
                    }
                    auto env = resources().load<Environment>(path);
                    if (!env) return false;
                    // Assigned directly, since set_environment() would clear the path. The pointer
                    // is shared: values set through the node afterwards change this environment
                    // for every other holder too.
                    w.env_ = std::move(env);
                    w.path_ = path;
                    return true;
                }),
        };
        // The environment's own values, set on the environment the node uses.
        for (const auto* e : Environment::properties().all())
            list.push_back(P::make(
                e->name, [e](const WorldEnvironment& w) { return e->get(*w.env_); },
                [e](WorldEnvironment& w, const Value& v) { return e->set(*w.env_, v); }));
        return list;
    }());
    return table;
}

}  // namespace orv
