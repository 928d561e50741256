/*
 * Builds 3D shader programs and resolves their uniform locations. find_locations fills the fixed
 * fields in one pass and needs the id of a linked program, while location resolves other names on
 * demand.
 */
#include "gl_program3d.h"

#include <epoxy/gl.h>

#include "../gl_shader.h"
#include "orv/log.h"

namespace orv::gl3d {

std::string shader_header(bool gles) {
    // GLSL ES fragment shaders have no default float precision, so the GLES header must set one.
    return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

unsigned build_program(const std::string& vertex, const std::string& fragment, const std::string& what) {
    return compile_gl_program(vertex, fragment, "3D shader '" + what + "'");
}

int Program3D::location(const std::string& name) {
    // The cache belongs to the current id; a different program in the same struct needs custom
    // emptied first.
    auto it = custom.find(name);
    if (it != custom.end()) return it->second;
    const int loc = glGetUniformLocation(id, name.c_str());
    // A name the program lacks is stored as -1 too, so it is not queried again.
    custom[name] = loc;
    return loc;
}

void find_locations(Program3D& p) {
    // Uniforms the linker dropped give -1, which glUniform calls ignore, so one list serves
    // differing shaders.
    auto at = [&](const char* n) { return glGetUniformLocation(p.id, n); };
    p.view_projection = at("u_view_projection");
    p.camera_position = at("u_camera_position");
    p.camera_forward = at("u_camera_forward");
    p.camera_right = at("u_camera_right");
    p.camera_up = at("u_camera_up");
    p.time = at("u_time");
    p.light_direction = at("u_light_direction");
    p.light_color = at("u_light_color");
    p.ambient = at("u_ambient");
    p.fog = at("u_fog");
    p.fog_mode = at("u_fog_mode");
    p.fog_color = at("u_fog_color");
    p.model = at("u_model");
    p.mesh_scale = at("u_mesh_scale");
    p.uv_scale = at("u_uv_scale");
    p.uv_offset = at("u_uv_offset");
    p.billboard = at("u_billboard");
    p.albedo = at("u_albedo");
    p.emission = at("u_emission");
    p.emission_texture_energy = at("u_emission_texture_energy");
    p.unshaded = at("u_unshaded");
    p.alpha_scissor = at("u_alpha_scissor");
    p.light_side = at("u_light_side");
    p.fog_on = at("u_fog_on");
    p.opaque = at("u_opaque");
    p.albedo_texture = at("u_albedo_texture");
    p.emission_texture = at("u_emission_texture");
    p.albedo_palette = at("u_albedo_palette");
}

}  // namespace orv::gl3d
