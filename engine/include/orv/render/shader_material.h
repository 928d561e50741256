#pragma once
// A 2D shader material: a fragment shader with named uniforms that the GL
// renderer uses for the batches drawn under it (DrawList::push_material).
// Screen colour filters read the picture drawn so far: a material that
// `reads_screen` gets it as the sampler `u_screen`.
//
// The fragment source is the shader's body; the renderer puts the version
// line and these declarations in front of it:
//   in vec2 v_uv;              // texture coordinates of the drawn quad
//   in vec4 v_color;           // vertex colour (modulate included)
//   uniform sampler2D u_texture;
//   uniform sampler2D u_screen;     // the picture under the batch (reads_screen)
//   uniform vec2 u_target_size;     // framebuffer size in pixels
//   out vec4 frag_color;
// and the screen position of a fragment is gl_FragCoord.xy / u_target_size.
//
// Materials are shared resources: a change of a uniform shows on every user
// at the next frame. As content they are `*.material.json` files:
//   {"shader": "Shaders/screen_style.frag", "reads_screen": true,
//    "uniforms": {"u_tint": "#ffb000", "u_strength": 0.9, "u_scan": [0.2, 0.5]}}
// (a number is a float, a list of 2 to 4 numbers a vector, "#rrggbb" a vec4).
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace orv {

using UniformValue = std::variant<float, glm::vec2, glm::vec3, glm::vec4>;

class ShaderMaterial {
public:
    ShaderMaterial(std::string fragment, bool reads_screen);
    static std::shared_ptr<ShaderMaterial> create(std::string fragment, bool reads_screen = false);

    const std::string& fragment() const { return fragment_; }
    bool reads_screen() const { return reads_screen_; }

    void set_uniform(const std::string& name, UniformValue value);
    std::optional<UniformValue> uniform(const std::string& name) const;
    const std::map<std::string, UniformValue>& uniforms() const { return uniforms_; }

    // The content path it was loaded from ("" when made in code).
    const std::string& path() const { return path_; }

    // Resource loading (see resource.h).
    static std::vector<std::string> extensions() { return {".material.json"}; }
    static std::shared_ptr<ShaderMaterial> load_file(const std::string& full_path, const std::string& path);

private:
    std::string fragment_;
    bool reads_screen_ = false;
    std::map<std::string, UniformValue> uniforms_;
    std::string path_;
};

using MaterialPtr = std::shared_ptr<ShaderMaterial>;

// A material resource by content path, shared while held; nullptr and one
// log line when it is missing, malformed or its shader file is missing.
MaterialPtr load_material(const std::string& path);

}  // namespace orv
