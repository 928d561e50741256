/*
 * Describes how 3D surfaces are drawn and converts those descriptions to and from JSON values and
 * files. Properties are looked up by name in tables, where each material type's table extends the
 * base one; names found in no table go to a virtual fallback, which shader materials use for
 * single uniforms. from_value picks the type, refuses unknown names and then applies the values
 * through set_properties, while to_value writes the same names back. Textures and shaders are
 * remembered with the path they came from, so that they can be written out again, and replacing
 * one from code clears its path.
 */
#include "orv/scene3d/material.h"

#include <atomic>

#include "orv/content.h"
#include "orv/log.h"
#include "orv/node.h"
#include "orv/render/image.h"
#include "orv/resource.h"
#include "value3d.h"

namespace orv {

namespace {

const std::pair<const char*, Transparency> kTransparency[] = {{"disabled", Transparency::Disabled},
                                                              {"alpha", Transparency::Alpha},
                                                              {"alpha_scissor", Transparency::AlphaScissor}};
const std::pair<const char*, CullMode> kCull[] = {
    {"back", CullMode::Back}, {"front", CullMode::Front}, {"disabled", CullMode::Disabled}};
const std::pair<const char*, BillboardMode> kBillboard[] = {{"disabled", BillboardMode::Disabled},
                                                            {"enabled", BillboardMode::Enabled},
                                                            {"fixed_y", BillboardMode::FixedY}};

// Pictures for 3D, one cache per sampling kind (a picture may be wanted both
// ways by different materials).
template <bool Nearest, bool Repeat>
struct Picture3D {
    // Filter and repeat are set on the texture object itself, so two materials that want different
    // sampling cannot share one. Making both flags part of the type gives each combination its own
    // object.
    TexturePtr texture;
    static std::vector<std::string> extensions() { return {".png", ".jpg", ".jpeg"}; }
    static std::shared_ptr<Picture3D> load_file(const std::string& full, const std::string&) {
        // Decoded when first drawn (or read), dropped again once uploaded.
        auto texture = Texture::open(full);
        if (!texture) return nullptr;
        auto r = std::make_shared<Picture3D>();
        r->texture = std::move(texture);
        r->texture->set_filter(Nearest ? Texture::Filter::Nearest : Texture::Filter::Linear);
        r->texture->set_repeat(Repeat);
        return r;
    }
};

template <bool N, bool R>
TexturePtr picture(const std::string& path) {
    auto res = resources().load<Picture3D<N, R>>(path);
    // The returned pointer addresses the texture but shares ownership of the whole Picture3D, so
    // the loaded resource stays alive as long as some material holds its texture. A failed load
    // gives null.
    return res ? TexturePtr(res, res->texture.get()) : nullptr;
}

}  // namespace

// Template arguments must be known at compile time, so the two runtime flags are spelled out as
// four cases.
TexturePtr load_texture_3d(const std::string& path, bool nearest, bool repeat) {
    if (nearest) return repeat ? picture<true, true>(path) : picture<true, false>(path);
    return repeat ? picture<false, true>(path) : picture<false, false>(path);
}

// --- Material3D ---------------------------------------------------------------------------------

uint64_t Material3D::next_id() {
    // Atomic, so that materials created on different threads still get different ids. Counting
    // starts at 1, and 0 is not handed out.
    static std::atomic<uint64_t> counter{1};
    return counter++;
}

// The root of the table chain: it has no parent, and the derived materials pass it as theirs.
const PropertyTable<Material3D>& Material3D::properties() const {
    using P = Props<Material3D>;
    static const PropertyTable<Material3D> table(
        nullptr, {
                     enum_entry("transparency", &Material3D::transparency, kTransparency),
                     P::field("alpha_scissor_threshold", &Material3D::alpha_scissor_threshold),
                     enum_entry("cull_mode", &Material3D::cull_mode, kCull),
                     P::field("no_depth_test", &Material3D::no_depth_test),
                     P::field("render_priority", &Material3D::render_priority),
                     P::field("disable_fog", &Material3D::disable_fog),
                 });
    return table;
}

bool Material3D::set_property(std::string_view name, const Value& value) {
    // A listed name is settled here: without a setter, or with a value the setter refuses, the
    // result is false and the fallback is not tried.
    if (const auto* p = properties().find(name)) return p->set && p->set(*this, value);
    return set_unlisted_property(name, value);
}

Value Material3D::get_property(std::string_view name) const {
    if (const auto* p = properties().find(name)) return p->get(*this);
    return get_unlisted_property(name);
}

Value Material3D::get_unlisted_property(std::string_view) const { return nullptr; }

// Applies everything it can: a bad entry is logged and makes the result false, but those after it
// are still set. "type" is passed over because it selects the class and is no property of a
// finished material.
bool Material3D::set_properties(const Value& object) {
    if (!object.is_object()) return false;
    bool ok = true;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key() == "type") continue;
        if (!set_property(it.key(), it.value())) {
            log_warn(std::string(type_name()) + ": bad or unknown property '" + it.key() + "'" +
                     (path_.empty() ? "" : " in '" + path_ + "'"));
            ok = false;
        }
    }
    return ok;
}

// Writes "type" beside the values, so that from_value can create the right class again. The names
// are listed by hand, so a new property has to be added here as well as to the table. Derived
// classes start from this object and add their own.
Value Material3D::to_value() const {
    Value v = Value::object();
    v["type"] = type_name();
    for (const char* k : {"transparency", "alpha_scissor_threshold", "cull_mode", "no_depth_test",
                          "render_priority", "disable_fog"})
        v[k] = get_property(k);
    return v;
}

// Copies the drawing settings only. path_ stays behind, so a duplicate does not pass for the file
// its source was loaded from. A new base field must be added here, or duplicates will have its
// default.
void Material3D::copy_base_to(Material3D& o) const {
    o.transparency = transparency;
    o.alpha_scissor_threshold = alpha_scissor_threshold;
    o.cull_mode = cull_mode;
    o.no_depth_test = no_depth_test;
    o.render_priority = render_priority;
    o.disable_fog = disable_fog;
}

// Takes a path as a string or a description as an object; for anything else it returns null. The
// caller must be ready for null, as an unknown type or property gives it too.
std::shared_ptr<Material3D> Material3D::from_value(const Value& v) {
    if (v.is_string()) return load(v.get<std::string>());
    if (!v.is_object()) {
        log_error("a material is an object or a material file path");
        return nullptr;
    }
    const auto t = v.find("type");
    // A description without a "type", or with one that is not a string, is read as a standard
    // material.
    const std::string type =
        t != v.end() && t->is_string() ? t->get<std::string>() : StandardMaterial3D::kTypeName;
    std::shared_ptr<Material3D> m;
    if (type == StandardMaterial3D::kTypeName)
        m = StandardMaterial3D::create();
    else if (type == ShaderMaterial3D::kTypeName)
        m = ShaderMaterial3D::create();
    else {
        log_error("unknown material type '" + type + "'");
        return nullptr;
    }
    // A name the material does not know is a fault of the description (a
    // misspelling, or something that is not a material at all): refused
    // whole, rather than made into a default material. Bad values of known
    // names are logged and the rest still apply.
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it.key() != "type" && !m->properties().find(it.key()) && !it.key().starts_with("uniforms/")) {
            log_error(std::string(m->type_name()) + ": unknown property '" + it.key() + "'");
            return nullptr;
        }
    // The result is ignored on purpose: with the names checked, what can fail here is a value, and
    // that has been logged.
    m->set_properties(v);
    return m;
}

std::shared_ptr<Material3D> Material3D::load(const std::string& path) {
    return resources().load<Material3D>(path);
}

std::shared_ptr<Material3D> Material3D::load_file(const std::string& full_path, const std::string& path) {
    // The text is read by the content path; full_path serves only to name the file in the error
    // message.
    auto text = content().read_text(path, extensions());
    if (!text) return nullptr;
    Value v = parse_json(*text);
    // Only an object will do. from_value would follow a string as another path, so without this
    // test one material file could redirect to another.
    if (v.is_discarded() || !v.is_object()) {
        log_error("material '" + full_path + "' is not a JSON object");
        return nullptr;
    }
    auto m = from_value(v);
    // Recorded last, on success, so that later warnings from set_properties can name the file.
    if (m) m->path_ = path;
    return m;
}

// --- StandardMaterial3D ------------------------------------------------------------------------

std::shared_ptr<Material3D> StandardMaterial3D::duplicate() const {
    // The copy shares the texture objects and has its own values. Pictures, paths and sampling
    // flags are assigned directly, not through the setters, which would load the files again. A
    // field left out here would fall back to its default in the copy.
    auto m = create();
    copy_base_to(*m);
    m->albedo_color = albedo_color;
    m->unshaded = unshaded;
    m->emission_enabled = emission_enabled;
    m->emission = emission;
    m->emission_energy = emission_energy;
    m->uv_offset = uv_offset;
    m->uv_scale = uv_scale;
    m->billboard = billboard;
    m->albedo_texture_ = albedo_texture_;
    m->albedo_path_ = albedo_path_;
    m->emission_texture_ = emission_texture_;
    m->emission_path_ = emission_path_;
    m->nearest_ = nearest_;
    m->repeat_ = repeat_;
    return m;
}

// A texture made in code has no path, so the old one is cleared. It then reads back as an empty
// string, and a change of sampling leaves it alone.
void StandardMaterial3D::set_albedo_texture(TexturePtr t) {
    albedo_texture_ = std::move(t);
    albedo_path_.clear();
}

// The path is kept even when loading fails, so it can still be read back and is tried again when
// the sampling changes. The former texture is gone in that case. An empty path removes the texture
// and counts as success.
bool StandardMaterial3D::set_albedo_texture_path(const std::string& p) {
    albedo_path_ = p;
    albedo_texture_ = p.empty() ? nullptr : load_texture_3d(p, nearest_, repeat_);
    return p.empty() || albedo_texture_ != nullptr;
}

void StandardMaterial3D::set_emission_texture(TexturePtr t) {
    emission_texture_ = std::move(t);
    emission_path_.clear();
}

bool StandardMaterial3D::set_emission_texture_path(const std::string& p) {
    emission_path_ = p;
    emission_texture_ = p.empty() ? nullptr : load_texture_3d(p, nearest_, repeat_);
    return p.empty() || emission_texture_ != nullptr;
}

const PropertyTable<Material3D>& StandardMaterial3D::properties() const {
    using P = Props<StandardMaterial3D>;
    using M = StandardMaterial3D;
    // Builds the entry for a texture known by its path. The member pointers are captured by value
    // because the accessors live in the static table, long after this call has returned.
    auto texture = [](const char* name, bool (M::*set)(const std::string&), const std::string M::*path) {
        return P::make(
            name, [path](const M& m) { return m.*path; },
            [set](M& m, const Value& v) { return v.is_string() && (m.*set)(v.get<std::string>()); });
    };
    // A new sampling fetches the pictures already named again.
    auto resample = [](M& m) {
        // Makes the order of keys in a description irrelevant: a texture named before
        // "texture_filter" is fetched again with the filter that follows. Textures without a path
        // cannot be fetched and keep their sampling.
        if (!m.albedo_path_.empty()) m.set_albedo_texture_path(m.albedo_path_);
        if (!m.emission_path_.empty()) m.set_emission_texture_path(m.emission_path_);
    };
    static const PropertyTable<Material3D> table(
        &Material3D::properties(),
        {
            P::color("albedo_color", &M::albedo_color),
            texture("albedo_texture", &M::set_albedo_texture_path, &M::albedo_path_),
            P::field("unshaded", &M::unshaded),
            P::field("emission_enabled", &M::emission_enabled),
            P::color("emission", &M::emission),
            P::field("emission_energy", &M::emission_energy),
            texture("emission_texture", &M::set_emission_texture_path, &M::emission_path_),
            P::make(
                "uv_offset", [](const M& m) { return vec2_value(m.uv_offset); },
                [](M& m, const Value& v) { return value_to_vec2f(v, m.uv_offset); }),
            P::make(
                "uv_scale", [](const M& m) { return vec2_value(m.uv_scale); },
                [](M& m, const Value& v) { return value_to_vec2f(v, m.uv_scale); }),
            enum_entry("billboard", &M::billboard, kBillboard),
            P::make(
                "texture_filter", [](const M& m) { return m.nearest_ ? "nearest" : "linear"; },
                [resample](M& m, const Value& v) {
                    if (!v.is_string() || (v != "linear" && v != "nearest")) return false;
                    // The flag must be set before resampling, since the path setters read it to
                    // choose which picture to load.
                    m.nearest_ = v == "nearest";
                    resample(m);
                    return true;
                }),
            P::make(
                "texture_repeat", [](const M& m) { return m.repeat_; },
                [resample](M& m, const Value& v) {
                    // value_to_bool writes straight into the member, so the new flag is in place
                    // when the textures are fetched again.
                    if (!value_to_bool(v, m.repeat_)) return false;
                    resample(m);
                    return true;
                }),
        });
    return table;
}

// Textures appear as their paths. The key list must be kept in step with the table above, because
// it is not derived from it.
Value StandardMaterial3D::to_value() const {
    Value v = Material3D::to_value();
    for (const char* k :
         {"albedo_color", "albedo_texture", "unshaded", "emission_enabled", "emission", "emission_energy",
          "emission_texture", "uv_offset", "uv_scale", "billboard", "texture_filter", "texture_repeat"})
        v[k] = get_property(k);
    return v;
}

// --- ShaderMaterial3D ----------------------------------------------------------------------------

std::shared_ptr<Material3D> ShaderMaterial3D::duplicate() const {
    // Takes over the source text itself, so no file is read and code set by hand survives too.
    // Textures among the uniforms are shared with the original.
    auto m = create();
    copy_base_to(*m);
    m->shader_path_ = shader_path_;
    m->code_ = code_;
    m->vertex_code_ = vertex_code_;
    m->uniforms_ = uniforms_;
    m->texture_paths_ = texture_paths_;
    return m;
}

// Reads the file before touching any member, so a missing shader leaves the old path and code
// working together. This differs from the texture setters, which keep the failed path.
bool ShaderMaterial3D::set_shader_path(const std::string& p) {
    auto text = content().read_text(p);
    if (!text) {
        log_error("ShaderMaterial3D: shader not found: '" + p + "'");
        return false;
    }
    shader_path_ = p;
    code_ = *text;
    // Raised with every change of source, so that whoever holds an older number can tell that the
    // code has been replaced.
    ++code_version_;
    return true;
}

// Code given directly belongs to no file, so the path is cleared and "shader" reads back empty.
void ShaderMaterial3D::set_shader_code(std::string code) {
    code_ = std::move(code);
    shader_path_.clear();
    ++code_version_;
}

void ShaderMaterial3D::set_vertex_code(std::string code) {
    vertex_code_ = std::move(code);
    ++code_version_;
}

// Null for a name that was never set. The pointer leads into uniforms_, so it should not be kept
// while uniforms are being changed.
const ShaderUniform* ShaderMaterial3D::uniform(const std::string& name) const {
    auto it = uniforms_.find(name);
    return it == uniforms_.end() ? nullptr : &it->second;
}

// The form of the value decides the uniform's type: a number is a float, a string a colour, an
// array of two to four numbers a vector, and an object with a "texture" path a picture. Whatever
// does not fit returns false and leaves the uniform as it was.
bool ShaderMaterial3D::set_uniform_value(const std::string& name, const Value& v) {
    if (v.is_number()) {
        set_uniform(name, v.get<float>());
    } else if (v.is_string()) {
        glm::vec4 c;
        if (!value_to_color(v, c)) return false;
        set_uniform(name, c);
    } else if (v.is_array() && v.size() >= 2 && v.size() <= 4) {
        float f[4] = {};
        // Every element is checked before the uniform is set, so [1, "x", 3] changes nothing.
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) return false;
            f[i] = v[i].get<float>();
        }
        if (v.size() == 2)
            set_uniform(name, glm::vec2(f[0], f[1]));
        else if (v.size() == 3)
            set_uniform(name, glm::vec3(f[0], f[1], f[2]));
        else
            set_uniform(name, glm::vec4(f[0], f[1], f[2], f[3]));
    } else if (v.is_object() && v.contains("texture") && v["texture"].is_string()) {
        const std::string p = v["texture"].get<std::string>();
        auto t = load_texture_3d(p);
        if (!t) return false;
        set_uniform(name, t);
        texture_paths_[name] = p;
        // Returns early to skip the erase below, which would drop the path just stored.
        return true;
    } else {
        return false;
    }
    // A plain value replaces a texture of the same name, so its path must go too; otherwise
    // uniform_to_value would go on reporting the old picture.
    texture_paths_.erase(name);
    return true;
}

Value ShaderMaterial3D::uniform_to_value(const std::string& key, const ShaderUniform& u) const {
    // Paths are looked up first, because the texture held in the uniform cannot tell where it came
    // from. A colour given as a string comes back as an array of four numbers.
    if (auto p = texture_paths_.find(key); p != texture_paths_.end()) return Value{{"texture", p->second}};
    if (const float* f = std::get_if<float>(&u)) return *f;
    if (const auto* a = std::get_if<glm::vec2>(&u)) return Value::array({a->x, a->y});
    if (const auto* a = std::get_if<glm::vec3>(&u)) return Value::array({a->x, a->y, a->z});
    if (const auto* a = std::get_if<glm::vec4>(&u)) return Value::array({a->x, a->y, a->z, a->w});
    return nullptr;  // a texture made in code
}

const PropertyTable<Material3D>& ShaderMaterial3D::properties() const {
    using P = Props<ShaderMaterial3D>;
    using M = ShaderMaterial3D;
    static const PropertyTable<Material3D> table(
        &Material3D::properties(),
        {
            P::make(
                "shader", [](const M& m) { return m.shader_path_; },
                [](M& m, const Value& v) {
                    return v.is_string() && m.set_shader_path(v.get<std::string>());
                }),
            // Every uniform by name; setting one adds to (or replaces those of) the ones there.
            P::make(
                "uniforms",
                [](const M& m) {
                    Value out = Value::object();
                    for (const auto& [k, u] : m.uniforms_) out[k] = m.uniform_to_value(k, u);
                    return out;
                },
                [](M& m, const Value& v) {
                    if (!v.is_object()) return false;
                    bool ok = true;
                    // The setter stands to the left of &&, so it runs for each entry even after
                    // one has failed.
                    for (auto it = v.begin(); it != v.end(); ++it)
                        ok = m.set_uniform_value(it.key(), it.value()) && ok;
                    return ok;
                }),
        });
    return table;
}

bool ShaderMaterial3D::set_unlisted_property(std::string_view name, const Value& v) {
    // 9 is the length of "uniforms/", so "uniforms/speed" sets the uniform "speed". This gives
    // access to one uniform without passing the whole object.
    if (name.starts_with("uniforms/")) return set_uniform_value(std::string(name.substr(9)), v);
    return Material3D::set_unlisted_property(name, v);
}

Value ShaderMaterial3D::get_unlisted_property(std::string_view name) const {
    if (name.starts_with("uniforms/")) {
        const std::string key(name.substr(9));
        auto it = uniforms_.find(key);
        // A uniform that is not set reads as null, just like an unknown property.
        return it == uniforms_.end() ? Value(nullptr) : uniform_to_value(key, it->second);
    }
    return Material3D::get_unlisted_property(name);
}

// Writes the shader as its path, not as source text, and the uniforms as a single object under
// "uniforms".
Value ShaderMaterial3D::to_value() const {
    Value v = Material3D::to_value();
    v["shader"] = shader_path_;
    v["uniforms"] = get_property("uniforms");
    return v;
}

}  // namespace orv
