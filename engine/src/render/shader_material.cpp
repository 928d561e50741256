/*
 * Pairs a fragment shader's source with named uniform values, built in code or read from a JSON
 * material file. load_file reads the JSON, follows its "shader" entry to the source text, creates
 * the material and then fills in the uniforms. A missing or malformed required part gives null,
 * while a bad optional part leaves the material usable.
 */
#include "orv/render/shader_material.h"

#include "orv/content.h"
#include "orv/log.h"
#include "orv/render/color.h"
#include "orv/resource.h"
#include "orv/value.h"

namespace orv {

ShaderMaterial::ShaderMaterial(std::string fragment, bool reads_screen)
    : fragment_(std::move(fragment)), reads_screen_(reads_screen) {}

std::shared_ptr<ShaderMaterial> ShaderMaterial::create(std::string fragment, bool reads_screen) {
    return std::make_shared<ShaderMaterial>(std::move(fragment), reads_screen);
}

// Setting a name again replaces its value, even with one of another type.
void ShaderMaterial::set_uniform(const std::string& name, UniformValue value) { uniforms_[name] = value; }

std::optional<UniformValue> ShaderMaterial::uniform(const std::string& name) const {
    auto it = uniforms_.find(name);
    if (it == uniforms_.end()) return std::nullopt;
    return it->second;
}

namespace {

// The JSON shape picks the type: a number gives a float, a string a parsed colour, and an array of
// two to four numbers a vector, so [1, 0.5] becomes a vec2. An array of one is refused.
std::optional<UniformValue> uniform_from(const Value& v) {
    if (v.is_number()) return UniformValue(v.get<float>());
    if (v.is_string()) {
        if (auto c = Color::parse(v.get<std::string>())) return UniformValue(*c);
        return std::nullopt;
    }
    if (!v.is_array() || v.size() < 2 || v.size() > 4) return std::nullopt;
    float f[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < v.size(); ++i) {
        // One entry that is not a number rejects the whole array.
        if (!v[i].is_number()) return std::nullopt;
        f[i] = v[i].get<float>();
    }
    if (v.size() == 2) return UniformValue(glm::vec2(f[0], f[1]));
    if (v.size() == 3) return UniformValue(glm::vec3(f[0], f[1], f[2]));
    return UniformValue(glm::vec4(f[0], f[1], f[2], f[3]));
}

}  // namespace

// The texts are read through content() by path; full_path serves only the error message.
std::shared_ptr<ShaderMaterial> ShaderMaterial::load_file(const std::string& full_path,
                                                          const std::string& path) {
    auto text = content().read_text(path, extensions());
    if (!text) return nullptr;
    Value v = parse_json(*text);
    if (v.is_discarded() || !v.is_object()) {
        log_error("material '" + path + "' (" + full_path + "): not a JSON object");
        return nullptr;
    }
    auto shader = v.find("shader");
    if (shader == v.end() || !shader->is_string()) {
        log_error("material '" + path + "': \"shader\" must name a shader file");
        return nullptr;
    }
    auto source = content().read_text(shader->get<std::string>());
    if (!source) {
        log_error("material '" + path + "': shader '" + shader->get<std::string>() + "' not found");
        return nullptr;
    }
    bool screen = false;
    // A value that is not a boolean is ignored without a message, and the material counts as not
    // reading the screen.
    if (auto it = v.find("reads_screen"); it != v.end() && it->is_boolean()) screen = it->get<bool>();
    auto m = create(std::move(*source), screen);
    m->path_ = path;
    if (auto it = v.find("uniforms"); it != v.end() && it->is_object()) {
        for (auto u = it->begin(); u != it->end(); ++u) {
            // An unusable uniform is skipped with a warning and the others still load.
            if (auto val = uniform_from(u.value()))
                m->set_uniform(u.key(), *val);
            else
                log_warn("material '" + path + "': uniform '" + u.key() + "' has no usable value");
        }
    }
    return m;
}

MaterialPtr load_material(const std::string& path) { return resources().load<ShaderMaterial>(path); }

}  // namespace orv
