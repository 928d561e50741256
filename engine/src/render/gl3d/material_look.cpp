/*
 * Reduces a standard material to a flat block of plain values, which look_key hashes and same_look
 * compares byte by byte. Both go through look_of, so materials with equal blocks get equal keys.
 * Other materials match by identity alone.
 */
#include "material_look.h"

#include <cstring>

#include "orv/scene3d/material.h"

namespace orv::gl3d {

namespace {

// Everything of a standard material that reaches the GPU.
struct StandardLook {
    float albedo[4], emission[4], uv[4];
    float emission_energy, scissor;
    const void* albedo_texture;
    const void* emission_texture;
    int flags;  // transparency, cull, billboard and the booleans, packed
    int priority;
};

StandardLook look_of(const StandardMaterial3D& s) {
    StandardLook l;
    std::memset(&l, 0, sizeof l);  // padding too, so memcmp compares values only
    for (int i = 0; i < 4; ++i) {
        l.albedo[i] = s.albedo_color[i];
        l.emission[i] = s.emission[i];
    }
    l.uv[0] = s.uv_scale.x;
    l.uv[1] = s.uv_scale.y;
    l.uv[2] = s.uv_offset.x;
    l.uv[3] = s.uv_offset.y;
    l.emission_energy = s.emission_energy;
    l.scissor = s.alpha_scissor_threshold;
    // Textures count by address: two separately loaded copies of one picture make different looks.
    l.albedo_texture = s.albedo_texture().get();
    l.emission_texture = s.emission_texture().get();
    // Each enum gets two bits, so a value above 3 would spill into the next field. Transparency 1,
    // cull mode 2 and unshaded give 1 + 8 + 256 = 265.
    l.flags = static_cast<int>(s.transparency) | static_cast<int>(s.cull_mode) << 2 |
              static_cast<int>(s.billboard) << 4 | s.no_depth_test << 6 | s.disable_fog << 7 |
              s.unshaded << 8 | s.emission_enabled << 9;
    l.priority = s.render_priority;
    return l;
}

}  // namespace

uint64_t look_key(const Material3D& m) {
    const auto* s = dynamic_cast<const StandardMaterial3D*>(&m);
    if (!s) return m.id() | (uint64_t{1} << 63);  // shader materials batch with themselves only
    const StandardLook l = look_of(*s);
    // FNV-1a over the bytes.
    uint64_t h = 1469598103934665603ull;
    const auto* p = reinterpret_cast<const unsigned char*>(&l);
    for (size_t i = 0; i < sizeof l; ++i) h = (h ^ p[i]) * 1099511628211ull;
    // The top bit stays clear here and set for other materials, so the two kinds never share a
    // key.
    return h & ~(uint64_t{1} << 63);
}

bool same_look(const Material3D& a, const Material3D& b) {
    if (&a == &b) return true;
    const auto* sa = dynamic_cast<const StandardMaterial3D*>(&a);
    const auto* sb = dynamic_cast<const StandardMaterial3D*>(&b);
    if (!sa || !sb) return false;
    const StandardLook la = look_of(*sa), lb = look_of(*sb);
    // Bytes, not numbers, are compared: 0.0 and -0.0 differ, which only costs a shared draw.
    return std::memcmp(&la, &lb, sizeof la) == 0;
}

}  // namespace orv::gl3d
