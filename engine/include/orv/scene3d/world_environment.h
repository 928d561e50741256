#pragma once
// The look of a 3D view around its objects: background (a colour or a sky
// gradient), ambient light and fog. A WorldEnvironment node sets it for its
// view (the first one of the view in tree order counts); a view without one clears
// to black with a dim grey ambient and no fog.
//
// WorldEnvironment properties (all settable at run time through
// environment(); "environment" may name an "*.environment.json" file holding
// the same keys):
//   "background_mode"     "color" | "sky" ["sky"]
//   "background_color"    colour [#4d4d4d]           (mode "color")
//   "sky_top_color"       colour [#3d6fbf]           (mode "sky": a gradient by
//   "sky_horizon_color"   colour [#a6c2de]            the view ray's height: top
//   "ground_horizon_color" colour [#8c8a80]           at the zenith, horizon at 0,
//   "ground_bottom_color" colour [#3b3a36]            ground colours below)
//   "sky_curve"           real [0.6]  the ray height (sine of the elevation) where the
//                         top colour is reached; eased from the horizon colour below it
//   "sky_texture"         picture path [""]: a panorama (longitude across, from
//                         north (-z) eastwards; zenith at the top row, nadir at the
//                         bottom) drawn in place of the gradient
//   "ambient_light_color" colour [white]   "ambient_light_energy" real [0.35]
//   "fog_enabled"         bool [false]
//   "fog_color"           colour [#a6b3c0]
//   "fog_mode"            "linear" | "exponential" ["linear"]
//   "fog_begin"           depth [200]  "fog_end" depth [6000]   (linear: none before
//                         begin, full at end; depth = distance along the view direction)
//   "fog_density"         real [0.001]  (exponential: 1 - exp(-(density * depth)^2))
//   "fog_sky_affect"      0..1 [1]  how much the sky fades into the fog colour: that much
//                         at and below the horizon, less upwards, none from 30 degrees up
// A sky dome can also be a big sphere MeshInstance3D with an unshaded material
// and "disable_fog" (see material.h) that moves with the camera.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "orv/node.h"
#include "orv/render/texture.h"
#include "orv/value_fwd.h"

namespace orv {

struct Environment {
    enum class Background { Color, Sky };
    enum class FogMode { Linear, Exponential };

    Background background_mode = Background::Sky;
    glm::vec4 background_color{0.30f, 0.30f, 0.30f, 1.0f};
    glm::vec4 sky_top_color{0.24f, 0.435f, 0.75f, 1.0f};
    glm::vec4 sky_horizon_color{0.65f, 0.76f, 0.87f, 1.0f};
    glm::vec4 ground_horizon_color{0.55f, 0.54f, 0.50f, 1.0f};
    glm::vec4 ground_bottom_color{0.23f, 0.23f, 0.21f, 1.0f};
    float sky_curve = 0.6f;
    TexturePtr sky_texture;
    std::string sky_texture_path;
    glm::vec4 ambient_light_color{1.0f};
    float ambient_light_energy = 0.35f;
    bool fog_enabled = false;
    glm::vec4 fog_color{0.65f, 0.70f, 0.75f, 1.0f};
    FogMode fog_mode = FogMode::Linear;
    float fog_begin = 200.0f;
    float fog_end = 6000.0f;
    float fog_density = 0.001f;
    float fog_sky_affect = 1.0f;

    // Fog amount 0..1 at a depth (0 when fog is off).
    float fog_amount(float depth) const;
    // The background colour seen along a unit view direction (fog included;
    // the gradient: a sky picture is not sampled here).
    glm::vec4 sky_color(glm::vec3 direction) const;

    // Values by name, as an environment file writes them (the table of
    // properties()); set_property returns false for an unknown name or a
    // value of the wrong kind.
    using PropertyRoot = Environment;
    static const PropertyTable<Environment>& properties();
    bool set_property(std::string_view name, const Value& value);
    Value get_property(std::string_view name) const;
    bool set_properties(const Value& object);

    static std::vector<std::string> extensions() { return {".environment.json"}; }
    static std::shared_ptr<Environment> load_file(const std::string& full_path, const std::string& path);
};

using EnvironmentPtr = std::shared_ptr<Environment>;

class WorldEnvironment : public Node {
    ORV_CLASS(WorldEnvironment, Node)
public:
    WorldEnvironment();
    // Never null. Shared when it came from a file (changes show on every user).
    const EnvironmentPtr& environment() const { return env_; }
    void set_environment(EnvironmentPtr env);

    const PropertyTable<Node>& properties() const override;

private:
    EnvironmentPtr env_;
    std::string path_;
};

}  // namespace orv
