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
const std::pair<const char*, Environment::Background> kBackground[] = {
    {"color", Environment::Background::Color}, {"sky", Environment::Background::Sky}};
const std::pair<const char*, Environment::FogMode> kFogMode[] = {
    {"linear", Environment::FogMode::Linear}, {"exponential", Environment::FogMode::Exponential}};

constexpr const char* kKeys[] = {"background_mode",
                                 "background_color",
                                 "sky_top_color",
                                 "sky_horizon_color",
                                 "ground_horizon_color",
                                 "ground_bottom_color",
                                 "sky_curve",
                                 "ambient_light_color",
                                 "ambient_light_energy",
                                 "fog_enabled",
                                 "fog_color",
                                 "fog_mode",
                                 "fog_begin",
                                 "fog_end",
                                 "fog_density",
                                 "fog_sky_affect",
                                 "sky_texture"};
}  // namespace

float Environment::fog_amount(float depth) const {
    if (!fog_enabled) return 0.0f;
    if (fog_mode == FogMode::Exponential) {
        const float d = fog_density * std::max(depth, 0.0f);
        return 1.0f - std::exp(-d * d);
    }
    if (fog_end <= fog_begin) return depth >= fog_end ? 1.0f : 0.0f;
    return std::clamp((depth - fog_begin) / (fog_end - fog_begin), 0.0f, 1.0f);
}

glm::vec4 Environment::sky_color(glm::vec3 d) const {
    if (background_mode == Background::Color) return background_color;
    // Must match the sky shader of the renderer.
    glm::vec3 c;
    if (d.y >= 0) {
        const float t = std::clamp(d.y / std::max(sky_curve, 0.001f), 0.0f, 1.0f);
        c = glm::mix(glm::vec3(sky_horizon_color), glm::vec3(sky_top_color), t * (2.0f - t));
    } else {
        const float t = std::clamp(-d.y * 4.0f, 0.0f, 1.0f);
        c = glm::mix(glm::vec3(ground_horizon_color), glm::vec3(ground_bottom_color), t);
    }
    if (fog_enabled) {
        // The fog hides the horizon most and thins out towards the zenith (smoothstep 0..0.5).
        const float t = std::clamp(d.y / 0.5f, 0.0f, 1.0f);
        const float up = t * t * (3 - 2 * t);
        c = glm::mix(c, glm::vec3(fog_color), std::clamp(fog_sky_affect, 0.0f, 1.0f) * (1.0f - up));
    }
    return {c, 1.0f};
}

bool Environment::set_property(std::string_view name, const Value& v) {
    if (name == "background_mode") return value_to_enum(v, kBackground, background_mode);
    if (name == "background_color") return value_to_color(v, background_color);
    if (name == "sky_top_color") return value_to_color(v, sky_top_color);
    if (name == "sky_horizon_color") return value_to_color(v, sky_horizon_color);
    if (name == "ground_horizon_color") return value_to_color(v, ground_horizon_color);
    if (name == "ground_bottom_color") return value_to_color(v, ground_bottom_color);
    if (name == "sky_curve") return value_to_float(v, sky_curve);
    if (name == "ambient_light_color") return value_to_color(v, ambient_light_color);
    if (name == "ambient_light_energy") return value_to_float(v, ambient_light_energy);
    if (name == "fog_enabled") return value_to_bool(v, fog_enabled);
    if (name == "fog_color") return value_to_color(v, fog_color);
    if (name == "fog_mode") return value_to_enum(v, kFogMode, fog_mode);
    if (name == "fog_begin") return value_to_float(v, fog_begin);
    if (name == "fog_end") return value_to_float(v, fog_end);
    if (name == "fog_density") return value_to_float(v, fog_density);
    if (name == "fog_sky_affect") return value_to_float(v, fog_sky_affect);
    if (name == "sky_texture") {
        if (!v.is_string()) return false;
        const std::string path = v.get<std::string>();
        TexturePtr t = path.empty() ? nullptr : load_texture_3d(path, false, true);
        if (!path.empty() && !t) return false;
        sky_texture = std::move(t);
        sky_texture_path = path;
        return true;
    }
    return false;
}

Value Environment::get_property(std::string_view name) const {
    if (name == "background_mode") return enum_value(kBackground, background_mode);
    if (name == "background_color") return color_value(background_color);
    if (name == "sky_top_color") return color_value(sky_top_color);
    if (name == "sky_horizon_color") return color_value(sky_horizon_color);
    if (name == "ground_horizon_color") return color_value(ground_horizon_color);
    if (name == "ground_bottom_color") return color_value(ground_bottom_color);
    if (name == "sky_curve") return sky_curve;
    if (name == "ambient_light_color") return color_value(ambient_light_color);
    if (name == "ambient_light_energy") return ambient_light_energy;
    if (name == "fog_enabled") return fog_enabled;
    if (name == "fog_color") return color_value(fog_color);
    if (name == "fog_mode") return enum_value(kFogMode, fog_mode);
    if (name == "fog_begin") return fog_begin;
    if (name == "fog_end") return fog_end;
    if (name == "fog_density") return fog_density;
    if (name == "fog_sky_affect") return fog_sky_affect;
    if (name == "sky_texture") return sky_texture_path;
    return nullptr;
}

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
    auto text = content().read_text(path, extensions());
    if (!text) return nullptr;
    Value v = parse_json(*text);
    if (v.is_discarded() || !v.is_object()) {
        log_error("environment '" + full_path + "' is not a JSON object");
        return nullptr;
    }
    auto env = std::make_shared<Environment>();
    env->set_properties(v);
    return env;
}

WorldEnvironment::WorldEnvironment() : env_(std::make_shared<Environment>()) {}

void WorldEnvironment::set_environment(EnvironmentPtr env) {
    env_ = env ? std::move(env) : std::make_shared<Environment>();
    path_.clear();
}

bool WorldEnvironment::set_property(std::string_view name, const Value& v) {
    if (name == "environment") {
        if (!v.is_string()) return false;
        auto env = resources().load<Environment>(v.get<std::string>());
        if (!env) return false;
        env_ = std::move(env);
        path_ = v.get<std::string>();
        return true;
    }
    if (env_->set_property(name, v)) return true;
    return Base::set_property(name, v);
}

Value WorldEnvironment::get_property(std::string_view name) const {
    if (name == "environment") return path_;
    for (const char* k : kKeys)
        if (name == k) return env_->get_property(name);
    return Base::get_property(name);
}

}  // namespace orv
