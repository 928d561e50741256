#pragma once
// A linked 3D program and the locations of the uniforms the renderer sets.
#include <map>
#include <string>

namespace orv::gl3d {

struct Program3D {
    unsigned id = 0;
    // Per view.
    int view_projection = -1, camera_position = -1, camera_forward = -1, camera_right = -1, camera_up = -1,
        time = -1;
    int light_direction = -1, light_color = -1, ambient = -1, fog = -1, fog_mode = -1, fog_color = -1;
    // Per draw.
    int model = -1, mesh_scale = -1, uv_scale = -1, uv_offset = -1, billboard = -1;
    int albedo = -1, emission = -1, emission_texture_energy = -1, unshaded = -1, alpha_scissor = -1;
    int light_side = -1, fog_on = -1, opaque = -1, albedo_texture = -1, emission_texture = -1,
        albedo_palette = -1;
    // The view whose uniforms are set on it now.
    uint64_t view_serial = 0;
    // A draw has used it (built-in programs nothing used may be released).
    bool used = false;
    // Locations of a shader material's own uniforms, looked up once.
    std::map<std::string, int> custom;

    int location(const std::string& name);
};

// Compiles and links; 0 (error logged with `what`) on failure.
unsigned build_program(const std::string& vertex, const std::string& fragment, const std::string& what);
// Fills the locations of a linked program.
void find_locations(Program3D& p);
// "#version ..." and the precision lines for this context.
std::string shader_header(bool gles);

}  // namespace orv::gl3d
