#pragma once
// Materials of 3D meshes (Material3D and its kinds), shared as Material3DPtr.
// (The 2D renderer's ShaderMaterial, render/shader_material.h, is another thing.)
//
// A material file ("*.material.json", loaded by content path with or without
// the ending) is loaded once and shared by every mesh that names it: a change
// to it (a new picture, lit or unlit, glow) shows on all of them at once.
// duplicate() gives an independent copy for one object to change alone.
//
// File / inline form: {"type": "StandardMaterial3D" | "ShaderMaterial3D", <properties>}.
// "type" may be left out for a StandardMaterial3D. In scene files a node's
// "material" is either such an object or a material file path.
//
// Properties of every material (defaults in brackets):
//   "transparency"  "disabled" | "alpha" | "alpha_scissor"   ["disabled"]
//                   alpha: blended, drawn after the opaque ones, back to front;
//                   alpha_scissor: opaque, pixels under the threshold dropped.
//   "alpha_scissor_threshold"  0..1 [0.5]
//   "cull_mode"     "back" | "front" | "disabled"             ["back"]
//   "no_depth_test" bool [false]  drawn over everything (still sorted)
//   "render_priority" int [0]    transparent ones: higher drawn later
//   "disable_fog"   bool [false]  fog leaves it alone (sky domes, sun pictures)
//
// StandardMaterial3D (per-pixel Lambert from one directional light + ambient,
// plus emission; then fog):
//   "albedo_color"     colour "#rrggbb[aa]" or [r,g,b,a] 0..1   [white]
//   "albedo_texture"   picture path ("" for none); multiplies albedo_color
//   "unshaded"         bool [false]  the colour at full brightness, no light
//   "emission_enabled" bool [false]
//   "emission"         colour [black]  added light: (emission + emission_texture) * energy
//   "emission_energy"  real [1]
//   "emission_texture" picture path
//   "uv_offset"        [u, v] [0, 0]   uv = mesh uv * uv_scale + uv_offset
//   "uv_scale"         [u, v] [1, 1]
//   "billboard"        "disabled" | "enabled" | "fixed_y" ["disabled"]
//                      enabled: the mesh's xy plane always faces the camera;
//                      fixed_y: turns about y only (trees, signs)
//   "texture_filter"   "linear" | "nearest" ["nearest"]  for its pictures (crisp pixels by default)
//   "texture_repeat"   bool [true]
// Vertex colours of the mesh multiply the albedo.
//
// ShaderMaterial3D:
//   "shader"    content path of a GLSL fragment source (any ending, e.g.
//               "Shaders/dissolve.glsl"); the engine puts this before it
//               (GLSL 3.30 core / ES 3.00 subset, no #version line in the file):
//                   in vec3 v_world;      // world position
//                   in vec3 v_normal;     // world normal (normalise it)
//                   in vec2 v_uv;         // mesh uv
//                   in vec4 v_color;      // vertex colour x instance colour
//                   in float v_depth;     // distance along the view direction
//                   uniform float u_time; // seconds since the renderer started
//                   uniform vec3 u_camera_position;
//                   uniform vec3 u_light_direction;  // where the light travels (unit)
//                   uniform vec3 u_light_color;      // colour x energy (0 without a light)
//                   uniform vec3 u_ambient;          // ambient colour x energy
//                   vec3 orv_light(vec3 albedo, vec3 normal);  // Lambert + ambient
//                   vec3 orv_fog(vec3 color);                  // the environment's fog
//                   out vec4 frag_color;
//               and the file defines `void main()` writing frag_color, and
//               declares its own uniforms.
//   "uniforms"  {"name": value}: a number -> float; [a, b] / [a, b, c] / [a, b, c, d] ->
//               vec2 / vec3 / vec4; "#rrggbb[aa]" -> vec4 colour;
//               {"texture": "picture path"} -> sampler2D. Unknown names are ignored
//               by GL (kept here).
// A shader that does not compile logs its error once and draws magenta.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "orv/render/texture.h"
#include "orv/value_fwd.h"

namespace orv {

template <class Root>
class PropertyTable;

enum class Transparency { Disabled, Alpha, AlphaScissor };
enum class CullMode { Back, Front, Disabled };
enum class BillboardMode { Disabled, Enabled, FixedY };

class Material3D {
public:
    virtual ~Material3D() = default;
    Material3D() = default;
    Material3D(const Material3D&) = delete;
    Material3D& operator=(const Material3D&) = delete;

    // "StandardMaterial3D" or "ShaderMaterial3D".
    virtual const char* type_name() const = 0;
    // An independent copy with every property (textures shared, as pictures).
    virtual std::shared_ptr<Material3D> duplicate() const = 0;

    // By the property names above; false for an unknown name or a bad value.
    // They walk the table of the material's class and then its bases'.
    using PropertyRoot = Material3D;
    bool set_property(std::string_view name, const Value& value);
    Value get_property(std::string_view name) const;
    virtual const PropertyTable<Material3D>& properties() const;
    // Applies every key of an object (except "type"); false if any failed (the rest still apply).
    bool set_properties(const Value& object);
    // {"type": ..., every property}.
    virtual Value to_value() const;

    Transparency transparency = Transparency::Disabled;
    float alpha_scissor_threshold = 0.5f;
    CullMode cull_mode = CullMode::Back;
    bool no_depth_test = false;
    int render_priority = 0;
    bool disable_fog = false;

    // Drawn in the blended pass (after the opaque ones).
    bool is_blended() const { return transparency == Transparency::Alpha; }

    // Content path it was loaded from ("" for made in code or duplicated).
    const std::string& path() const { return path_; }
    // Unique per material object for the life of the program.
    uint64_t id() const { return id_; }

    // Inline object or file path, as in scene files. Null + log when bad.
    static std::shared_ptr<Material3D> from_value(const Value& v);
    // A material file by content path (cached and shared). Null + log when missing.
    static std::shared_ptr<Material3D> load(const std::string& path);

    // Resource loading (ResourceCache).
    static std::vector<std::string> extensions() { return {".material.json"}; }
    static std::shared_ptr<Material3D> load_file(const std::string& full_path, const std::string& path);

protected:
    void copy_base_to(Material3D& other) const;
    // Names no table lists (values formed at run time); none by default.
    virtual bool set_unlisted_property(std::string_view /*name*/, const Value& /*value*/) { return false; }
    virtual Value get_unlisted_property(std::string_view name) const;
    std::string path_;

private:
    uint64_t id_ = next_id();
    static uint64_t next_id();
};

using Material3DPtr = std::shared_ptr<Material3D>;

// A picture for 3D use by content path, cached per (path, filter, repeat):
// null + log when missing. The worlds are pixel art, so pictures are sampled
// nearest unless asked otherwise; no mip levels are made, so nothing blurs
// with distance either.
TexturePtr load_texture_3d(const std::string& path, bool nearest = true, bool repeat = true);

class StandardMaterial3D : public Material3D {
public:
    static constexpr const char* kTypeName = "StandardMaterial3D";
    const char* type_name() const override { return kTypeName; }
    static std::shared_ptr<StandardMaterial3D> create() { return std::make_shared<StandardMaterial3D>(); }
    std::shared_ptr<Material3D> duplicate() const override;

    glm::vec4 albedo_color{1.0f};
    bool unshaded = false;
    bool emission_enabled = false;
    glm::vec4 emission{0.0f, 0.0f, 0.0f, 1.0f};
    float emission_energy = 1.0f;
    glm::vec2 uv_offset{0.0f};
    glm::vec2 uv_scale{1.0f};
    BillboardMode billboard = BillboardMode::Disabled;

    const TexturePtr& albedo_texture() const { return albedo_texture_; }
    // A picture made in code (its path reads back as "").
    void set_albedo_texture(TexturePtr t);
    // By content path; "" clears it. False (logged) when the picture is missing.
    bool set_albedo_texture_path(const std::string& path);
    const std::string& albedo_texture_path() const { return albedo_path_; }

    const TexturePtr& emission_texture() const { return emission_texture_; }
    void set_emission_texture(TexturePtr t);
    bool set_emission_texture_path(const std::string& path);
    const std::string& emission_texture_path() const { return emission_path_; }

    bool texture_nearest() const { return nearest_; }
    bool texture_repeat() const { return repeat_; }

    const PropertyTable<Material3D>& properties() const override;
    Value to_value() const override;

private:
    TexturePtr albedo_texture_;
    std::string albedo_path_;
    TexturePtr emission_texture_;
    std::string emission_path_;
    bool nearest_ = true;
    bool repeat_ = true;
};

// One named uniform of a shader material.
using ShaderUniform = std::variant<float, glm::vec2, glm::vec3, glm::vec4, TexturePtr>;

class ShaderMaterial3D : public Material3D {
public:
    static constexpr const char* kTypeName = "ShaderMaterial3D";
    const char* type_name() const override { return kTypeName; }
    static std::shared_ptr<ShaderMaterial3D> create() { return std::make_shared<ShaderMaterial3D>(); }
    std::shared_ptr<Material3D> duplicate() const override;

    // The fragment source by content path; false (logged) when missing.
    bool set_shader_path(const std::string& path);
    const std::string& shader_path() const { return shader_path_; }
    // The fragment source itself (tests, code-made effects).
    void set_shader_code(std::string code);
    const std::string& shader_code() const { return code_; }
    // Bumped whenever the code changes (the renderer recompiles).
    uint64_t code_version() const { return code_version_; }
    // Optional vertex code (code-made effects): it defines
    // `void orv_vertex(inout vec3 position, inout vec4 color)`, called on each
    // vertex in the mesh's own space before the node's transform, with the
    // vertex attributes (a_position, a_uv, ...) and the camera uniforms of
    // the built-in vertex shader at hand. Empty: the vertices as they are.
    void set_vertex_code(std::string code);
    const std::string& vertex_code() const { return vertex_code_; }

    void set_uniform(const std::string& name, ShaderUniform value) { uniforms_[name] = std::move(value); }
    // From a scene-file value (see above); false when the value has no uniform form.
    bool set_uniform_value(const std::string& name, const Value& value);
    const ShaderUniform* uniform(const std::string& name) const;
    const std::map<std::string, ShaderUniform>& uniforms() const { return uniforms_; }

    // Also "shader", "uniforms" (an object, merged), and "uniforms/<name>".
    const PropertyTable<Material3D>& properties() const override;
    Value to_value() const override;

protected:
    // "uniforms/<name>": one uniform by name.
    bool set_unlisted_property(std::string_view name, const Value& value) override;
    Value get_unlisted_property(std::string_view name) const override;

private:
    Value uniform_to_value(const std::string& key, const ShaderUniform& u) const;
    std::string shader_path_;
    std::string code_;
    std::string vertex_code_;
    uint64_t code_version_ = 1;
    std::map<std::string, ShaderUniform> uniforms_;
    std::map<std::string, std::string> texture_paths_;
};

}  // namespace orv
