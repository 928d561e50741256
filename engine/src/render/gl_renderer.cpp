#include "orv/render/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "gl_shader.h"
#include "gpu_release_queue.h"
#include "orv/log.h"
#include "orv/render/shader_material.h"

namespace orv {

namespace {

// The one 2D shader: texture times vertex colour, positions in design space.
constexpr const char* kVertexBody = R"(
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_scale;  // 2 / design size
out vec2 v_uv;
out vec4 v_color;
void main() {
    vec2 p = a_pos * u_scale;
    gl_Position = vec4(p.x - 1.0, 1.0 - p.y, 0.0, 1.0);
    v_uv = a_uv;
    v_color = a_color;
}
)";

// Untextured pieces drawn in one call with textured ones carry this uv
// (GLRenderer::merge_batches); the shader reads them as white.
constexpr float kUntexturedUv = -16384.0f;

constexpr const char* kFragmentBody = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 frag_color;
void main() {
    vec4 t = texture(u_texture, v_uv);
    if (v_uv.x < -8192.0) t = vec4(1.0);  // an untextured piece: the white texture's colour
    frag_color = t * v_color;
}
)";

// The same colour drawn as if blended over a cleared target (u_clear) with
// the 2D blend, for a first quad that covers the whole target: the result
// is written as it stands, without reading the target.
constexpr const char* kOverClearFragmentBody = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform vec4 u_clear;
out vec4 frag_color;
void main() {
    vec4 c = texture(u_texture, v_uv) * v_color;
    frag_color = vec4(c.rgb * c.a + u_clear.rgb * (1.0 - c.a), c.a + u_clear.a * (1.0 - c.a));
}
)";

// An opaque picture (no alpha channel) under white over the whole target:
// what the shader above gives for it (alpha 1, so the clear colour drops
// out), as a plain copy. The software driver draws a quad of this shape
// much faster, and the 3D view's picture covers the whole window each frame.
constexpr const char* kCopyFragmentBody = R"(
in vec2 v_uv;
uniform sampler2D u_texture;
out vec4 frag_color;
void main() {
    frag_color = texture(u_texture, v_uv);
}
)";

// What a material's fragment shader body finds declared (shader_material.h).
constexpr const char* kMaterialPrelude = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform sampler2D u_screen;
uniform vec2 u_target_size;
out vec4 frag_color;
)";

GLuint make_pixel_texture(const uint8_t (&rgba)[4]) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return id;
}

// The version line (and precision) every shader of the renderer starts with.
std::string shader_header(bool gles) {
    return gles ? "#version 300 es\nprecision mediump float;\n" : "#version 330 core\n";
}

// Compiles and links a program from the two sources; 0 (logged) on failure.
GLuint build_program(const std::string& vertex, const std::string& fragment) {
    return compile_gl_program(vertex, fragment, "GLRenderer: shader");
}

void set_uniform_value(GLint loc, const UniformValue& v) {
    if (loc < 0) return;
    if (auto* f = std::get_if<float>(&v))
        glUniform1f(loc, *f);
    else if (auto* v2 = std::get_if<glm::vec2>(&v))
        glUniform2f(loc, v2->x, v2->y);
    else if (auto* v3 = std::get_if<glm::vec3>(&v))
        glUniform3f(loc, v3->x, v3->y, v3->z);
    else if (auto* v4 = std::get_if<glm::vec4>(&v))
        glUniform4f(loc, v4->x, v4->y, v4->z, v4->w);
}

}  // namespace

struct GLRenderer::Program {
    GLuint id = 0;
    GLint u_scale = -1, u_texture = -1, u_screen = -1, u_target_size = -1;
    std::map<std::string, GLint> locations;  // the material's own uniforms

    GLint location(const std::string& name) {
        auto it = locations.find(name);
        if (it == locations.end()) it = locations.emplace(name, glGetUniformLocation(id, name.c_str())).first;
        return it->second;
    }
};

GLRenderer::GLRenderer() : release_queue_(std::make_shared<GpuReleaseQueue>()) {}

GLRenderer::~GLRenderer() {
    shutdown();
    release_queue_->close();
}

bool GLRenderer::init() {
    if (ready_) return true;
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (version == nullptr) {
        log_error("GLRenderer: no current GL context");
        return false;
    }
    gles_ = !epoxy_is_desktop_gl();
    const int gl_version = epoxy_gl_version();
    if ((gles_ && gl_version < 30) || (!gles_ && gl_version < 33)) {
        log_error(std::string("GLRenderer: OpenGL 3.3 or OpenGL ES 3.0 needed, got ") + version);
        return false;
    }
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    description_ =
        std::string(gles_ ? "OpenGL ES " : "OpenGL ") + version + " on " + (renderer ? renderer : "?");

    const std::string header = shader_header(gles_);
    program_ = build_program(header + kVertexBody, header + kFragmentBody);
    if (program_ == 0) return false;
    u_scale_ = glGetUniformLocation(program_, "u_scale");
    u_texture_ = glGetUniformLocation(program_, "u_texture");
    // The over-clear program is built when a frame first needs it (see
    // over_clear_program()): a flight never does.
    over_clear_failed_ = false;
    over_clear_idle_frames_ = 0;
    copy_program_ = build_program(header + kVertexBody, header + kCopyFragmentBody);
    if (copy_program_ == 0) {
        glDeleteProgram(program_);
        program_ = 0;
        return false;
    }
    copy_scale_ = glGetUniformLocation(copy_program_, "u_scale");
    copy_texture_ = glGetUniformLocation(copy_program_, "u_texture");

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex2D));
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, uv)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex2D, color)));
    glBindVertexArray(0);

    white_ = make_pixel_texture({255, 255, 255, 255});
    transparent_ = make_pixel_texture({0, 0, 0, 0});

    const GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
        log_error("GLRenderer: GL error " + std::to_string(err) + " while setting up");
        ready_ = true;  // so shutdown() frees what was made
        shutdown();
        return false;
    }
    ready_ = true;
    log_info("GLRenderer: " + description_);
    return true;
}

void GLRenderer::shutdown() {
    if (!ready_) return;
    delete_released();
    for (unsigned id : owned_textures_) glDeleteTextures(1, &id);
    owned_textures_.clear();
    // Textures still alive keep stale names; they are uploaded afresh if
    // another renderer draws them.
    release_queue_->close();
    release_queue_ = std::make_shared<GpuReleaseQueue>();
    const GLuint pixels[2] = {white_, transparent_};
    glDeleteTextures(2, pixels);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
    if (over_clear_program_) glDeleteProgram(over_clear_program_);
    glDeleteProgram(copy_program_);
    program_ = over_clear_program_ = copy_program_ = vao_ = vbo_ = ibo_ = white_ = transparent_ = 0;
    for (auto& [source, p] : material_programs_)
        if (p) glDeleteProgram(p->id);
    material_programs_.clear();
    free_screen_copy();
    ready_ = false;
}

void GLRenderer::set_target_size(glm::ivec2 size) { target_size_ = glm::max(size, glm::ivec2(1)); }

void GLRenderer::set_design_size(glm::vec2 size) {
    if (size.x <= 0.0f || size.y <= 0.0f) {
        log_warn("GLRenderer: ignoring a design size without area");
        return;
    }
    design_size_ = size;
}

void GLRenderer::begin_frame() { current_ = {}; }

void GLRenderer::end_frame() {
    last_ = current_;
    if (ready_ && screen_texture_ != 0 && current_.screen_copies == 0) free_screen_copy();
    // Under a software driver a linked program holds about 1 MB: the
    // over-clear one goes once the screens that drew with it are gone.
    if (over_clear_program_ != 0 && ++over_clear_idle_frames_ > kOverClearKeepFrames) {
        glDeleteProgram(over_clear_program_);
        over_clear_program_ = 0;
    }
}

unsigned GLRenderer::over_clear_program() {
    if (over_clear_program_ == 0 && !over_clear_failed_) {
        const std::string header = shader_header(gles_);
        over_clear_program_ = build_program(header + kVertexBody, header + kOverClearFragmentBody);
        over_clear_failed_ = over_clear_program_ == 0;
        if (over_clear_program_) {
            over_clear_scale_ = glGetUniformLocation(over_clear_program_, "u_scale");
            over_clear_texture_ = glGetUniformLocation(over_clear_program_, "u_texture");
            over_clear_color_ = glGetUniformLocation(over_clear_program_, "u_clear");
        }
    }
    over_clear_idle_frames_ = 0;
    return over_clear_program_;
}

bool GLRenderer::cover_is_copy(const DrawList& list) const {
    // An untinted opaque picture: a plain copy gives what blending it would.
    const DrawBatch& first = list.batches().front();
    const std::vector<Vertex2D>& vertices = list.vertices();
    const uint32_t* ix = list.indices().data() + first.first_index;
    return first.texture && first.texture->external_opaque() &&
           std::all_of(ix, ix + 6, [&](uint32_t i) { return vertices[i].color == glm::vec4(1.0f); });
}

void GLRenderer::free_screen_copy() {
    if (screen_texture_) glDeleteTextures(1, &screen_texture_);
    screen_texture_ = 0;
    screen_texture_size_ = {0, 0};
}

void GLRenderer::clear(const glm::vec4& color) {
    if (!ready_) return;
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, target_size_.x, target_size_.y);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    ++current_.clears;
}

bool GLRenderer::starts_with_cover(const DrawList& list) const {
    // The first batch's first primitive: one quad (two triangles sharing the
    // diagonal v0-v2, as the draw list makes them) whose corners lie on or
    // beyond the design space's, axis-aligned, drawn with the own shader and
    // no clip.
    if (list.batches().empty()) return false;
    const DrawBatch& b = list.batches().front();
    if (b.material || b.clipped || b.index_count < 6) return false;
    const uint32_t* ix = list.indices().data() + b.first_index;
    if (ix[3] != ix[0] || ix[4] != ix[2]) return false;
    const auto& vs = list.vertices();
    const glm::vec2 p[4] = {vs[ix[0]].pos, vs[ix[1]].pos, vs[ix[2]].pos, vs[ix[5]].pos};
    const glm::vec2 lo = glm::min(glm::min(p[0], p[1]), glm::min(p[2], p[3]));
    const glm::vec2 hi = glm::max(glm::max(p[0], p[1]), glm::max(p[2], p[3]));
    if (lo.x > 0.0f || lo.y > 0.0f || hi.x < design_size_.x || hi.y < design_size_.y) return false;
    // Every corner on a corner of the box, v0 and v2 opposite, v1 and v3 the other two.
    for (const glm::vec2& c : p)
        if ((c.x != lo.x && c.x != hi.x) || (c.y != lo.y && c.y != hi.y)) return false;
    return p[0].x != p[2].x && p[0].y != p[2].y && p[1].x != p[3].x && p[1].y != p[3].y && p[1] != p[0] &&
           p[1] != p[2] && p[3] != p[0] && p[3] != p[2];
}

void GLRenderer::clear_and_draw(const DrawList& list, const glm::vec4& color) {
    // Without the over-clear program (it did not build) the clear is made.
    if (!ready_ || !starts_with_cover(list) || (!cover_is_copy(list) && over_clear_program() == 0)) {
        clear(color);
        draw(list);
        return;
    }
    draw_batches(list, &color);
}

void GLRenderer::delete_released() {
    for (unsigned id : release_queue_->take_textures()) {
        if (owned_textures_.erase(id) > 0) glDeleteTextures(1, &id);
    }
}

namespace {

// Pictures smaller than this keep their colours: the saving would be small
// and the shader's extra look-up is paid on every pixel they cover.
constexpr int64_t kIndexedMinTexels = 1024 * 1024;

// A picture that may go up as palette indices: its pixels never change after
// load (a file picture), and nearest sampling picks one texel, so the index
// looked up gives exactly the colour the full picture would.
bool indexed_candidate(const Texture& t) {
    return t.filter() == Texture::Filter::Nearest && !t.source_file().empty() &&
           static_cast<int64_t>(t.width()) * t.height() >= kIndexedMinTexels;
}

void set_swizzle(bool alpha) {
    const GLint swizzle[4] = {alpha ? GL_ONE : GL_RED, alpha ? GL_ONE : GL_GREEN, alpha ? GL_ONE : GL_BLUE,
                              alpha ? GL_RED : GL_ALPHA};
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, swizzle[0]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, swizzle[1]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, swizzle[2]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, swizzle[3]);
}

}  // namespace

void GLRenderer::upload(Texture& t, bool indexed) {
    if (t.gpu_owner_ != release_queue_) {
        // Never uploaded, or uploaded by another renderer: that one frees its
        // copy and this one makes its own.
        if (t.gpu_owner_) {
            t.gpu_owner_->release_texture(t.gpu_id_);
            t.gpu_owner_->release_texture(t.gpu_palette_id_);
        }
        t.gpu_owner_ = release_queue_;
        t.gpu_id_ = 0;
        t.gpu_palette_id_ = 0;
    }
    if (t.gpu_id_ == 0) {
        GLuint id = 0;
        glGenTextures(1, &id);
        t.gpu_id_ = id;
        owned_textures_.insert(id);
        t.gpu_width_ = t.gpu_height_ = 0;
        t.params_dirty_ = true;
    }
    glBindTexture(GL_TEXTURE_2D, t.gpu_id_);
    // The palette form only serves a shader that looks the colours up, and
    // only while the picture stays a static one sampled nearest; otherwise
    // it goes up again as colours.
    const bool indexed_ok = indexed && indexed_candidate(t);
    if (t.gpu_palette_id_ != 0 && !indexed_ok) {
        const GLuint palette = t.gpu_palette_id_;
        owned_textures_.erase(palette);
        glDeleteTextures(1, &palette);
        t.gpu_palette_id_ = 0;
        t.gpu_width_ = t.gpu_height_ = 0;
    }
    // A new size or pixel format needs a fresh allocation. A texture whose
    // CPU copy was dropped is whole on the GPU as long as its size holds.
    const bool new_format = !t.cpu_copy_dropped() && t.image_.channels() != t.gpu_channels_;
    const bool whole = t.gpu_width_ != t.width() || t.gpu_height_ != t.height() || new_format;
    if (whole || !t.dirty_.empty()) {
        const Image& img = t.image();
        // Single-channel images (font atlases) keep one byte a pixel on the
        // GPU too; the sampler reads them as white with that alpha, so every
        // shader sees the same colours as from an RGBA texture.
        const bool alpha = img.is_alpha();
        const GLenum format = alpha ? GL_RED : GL_RGBA;
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        Image indices;
        std::vector<Rgba8> colours;
        if (whole && indexed_ok && !alpha && !t.palette_refused_ && !img.to_palette(indices, colours))
            t.palette_refused_ = true;  // too many colours: not tried again
        if (!indices.empty()) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, indices.width(), indices.height(), 0, GL_RED,
                         GL_UNSIGNED_BYTE, indices.data());
            set_swizzle(false);
            if (t.gpu_palette_id_ == 0) {
                GLuint id = 0;
                glGenTextures(1, &id);
                t.gpu_palette_id_ = id;
                owned_textures_.insert(id);
            }
            colours.resize(256, Rgba8(0, 0, 0, 0));
            glBindTexture(GL_TEXTURE_2D, t.gpu_palette_id_);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 256, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, colours.data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glBindTexture(GL_TEXTURE_2D, t.gpu_id_);
            t.gpu_width_ = img.width();
            t.gpu_height_ = img.height();
            t.gpu_channels_ = img.channels();
            t.uploaded();
        } else if (whole) {
            glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, img.width(), img.height(), 0, format,
                         GL_UNSIGNED_BYTE, img.data());
            set_swizzle(alpha);
            t.gpu_width_ = img.width();
            t.gpu_height_ = img.height();
            t.gpu_channels_ = img.channels();
            t.uploaded();
        } else {
            const Texture::DirtyRegion d{std::max(t.dirty_.x0, 0), std::max(t.dirty_.y0, 0),
                                         std::min(t.dirty_.x1, img.width()),
                                         std::min(t.dirty_.y1, img.height())};
            if (!d.empty()) {
                glPixelStorei(GL_UNPACK_ROW_LENGTH, img.width());
                const uint8_t* first =
                    img.data() + (static_cast<size_t>(d.y0) * img.width() + d.x0) * img.channels();
                glTexSubImage2D(GL_TEXTURE_2D, 0, d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0, format,
                                GL_UNSIGNED_BYTE, first);
                glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            }
        }
    }
    t.dirty_ = {};
    if (t.params_dirty_) {
        const GLint filter = t.filter() == Texture::Filter::Nearest ? GL_NEAREST : GL_LINEAR;
        const GLint wrap = t.repeat() ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        t.params_dirty_ = false;
    }
}

bool GLRenderer::bind_texture_indexed(Texture* texture, unsigned unit, unsigned palette_unit) {
    if (texture == nullptr || texture->is_external() || texture->empty()) {
        glActiveTexture(GL_TEXTURE0 + unit);
        bind_texture(texture);
        return false;
    }
    glActiveTexture(GL_TEXTURE0 + unit);
    upload(*texture, true);  // binds it on `unit`
    if (texture->gpu_palette_id_ == 0) return false;
    glActiveTexture(GL_TEXTURE0 + palette_unit);
    glBindTexture(GL_TEXTURE_2D, texture->gpu_palette_id_);
    glActiveTexture(GL_TEXTURE0 + unit);
    return true;
}

void GLRenderer::bind_texture(Texture* texture) {
    if (texture == nullptr) {
        glBindTexture(GL_TEXTURE_2D, white_);
    } else if (texture->is_external() && !texture->empty()) {
        glBindTexture(GL_TEXTURE_2D, texture->gl_id());  // owned by whoever made it (3D views)
    } else if (texture->empty()) {
        glBindTexture(GL_TEXTURE_2D, transparent_);
    } else {
        upload(*texture);  // binds it
    }
}

void GLRenderer::draw(const DrawList& list) {
    if (!ready_) {
        log_warn("GLRenderer: draw before a successful init");
        return;
    }
    draw_batches(list, nullptr);
}

void GLRenderer::draw_batches(const DrawList& list, const glm::vec4* over_clear) {
    delete_released();
    if (list.empty()) return;

    glViewport(0, 0, target_size_.x, target_size_.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Straight alpha for colour; the target's alpha accumulates coverage so
    // read-back pictures come out opaque where something was drawn.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniform2f(u_scale_, 2.0f / design_size_.x, 2.0f / design_size_.y);
    glUniform1i(u_texture_, 0);
    glActiveTexture(GL_TEXTURE0);

    const bool marked = merge_batches(list, over_clear ? 6 : 0);
    const std::vector<Vertex2D>& vertices = marked ? marked_vertices_ : list.vertices();
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex2D)),
                 vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.index_count() * sizeof(uint32_t)),
                 list.indices().data(), GL_STREAM_DRAW);

    const float sx = static_cast<float>(target_size_.x) / design_size_.x;
    const float sy = static_cast<float>(target_size_.y) / design_size_.y;
    bool scissor_on = false;
    const ShaderMaterial* in_use = nullptr;
    if (over_clear) {
        // The quad over the whole target stands in for the clear.
        const DrawBatch& first = list.batches().front();
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        if (cover_is_copy(list)) {
            glUseProgram(copy_program_);
            glUniform2f(copy_scale_, 2.0f / design_size_.x, 2.0f / design_size_.y);
            glUniform1i(copy_texture_, 0);
        } else {
            glUseProgram(over_clear_program_);
            glUniform2f(over_clear_scale_, 2.0f / design_size_.x, 2.0f / design_size_.y);
            glUniform1i(over_clear_texture_, 0);
            glUniform4f(over_clear_color_, over_clear->r, over_clear->g, over_clear->b, over_clear->a);
        }
        bind_texture(first.texture.get());
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(first.first_index) * sizeof(uint32_t)));
        ++current_.draw_calls;
        current_.indices += 6;
        glEnable(GL_BLEND);
        glUseProgram(program_);
    }
    for (const DrawBatch& b : runs_) {
        const ShaderMaterial* mat = b.material.get();
        if (mat && mat->reads_screen()) copy_screen();
        if (mat || mat != in_use) {
            // Material uniforms may change between batches of one material.
            if (!use_program(mat)) continue;
            in_use = mat;
        }
        if (b.clipped) {
            // Scissor boxes are in framebuffer pixels with y up.
            const int x0 = static_cast<int>(std::round(b.clip.left() * sx));
            const int x1 = static_cast<int>(std::round(b.clip.right() * sx));
            const int y0 = static_cast<int>(std::round(b.clip.top() * sy));
            const int y1 = static_cast<int>(std::round(b.clip.bottom() * sy));
            if (x1 <= x0 || y1 <= y0) continue;
            if (!scissor_on) glEnable(GL_SCISSOR_TEST);
            scissor_on = true;
            glScissor(x0, target_size_.y - y1, x1 - x0, y1 - y0);
        } else if (scissor_on) {
            glDisable(GL_SCISSOR_TEST);
            scissor_on = false;
        }
        bind_texture(b.texture.get());
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.index_count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(b.first_index) * sizeof(uint32_t)));
        ++current_.draw_calls;
        current_.indices += b.index_count;
    }
    current_.vertices += list.vertex_count();
    if (scissor_on) glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    if (in_use) use_program(nullptr);
}

bool GLRenderer::merge_batches(const DrawList& list, uint32_t skip) {
    // Neighbouring batches with the renderer's own shader and one clip whose
    // textures differ only in that some pieces are untextured become one
    // call with the texture of the others. The untextured pieces then carry
    // kUntexturedUv, which the shader reads as white, so the picture is the
    // same. Text and the panels round it no longer alternate calls.
    runs_.clear();
    bool marked = false;
    size_t white_from = 0;  // untextured ranges of the run being built start here
    white_ranges_.clear();
    auto close_run = [&] {
        if (!runs_.empty() && runs_.back().texture) {
            for (size_t r = white_from; r < white_ranges_.size(); ++r) {
                if (!marked) {
                    marked_vertices_.assign(list.vertices().begin(), list.vertices().end());
                    marked = true;
                }
                const auto [first, count] = white_ranges_[r];
                for (uint32_t k = first; k < first + count; ++k)
                    marked_vertices_[list.indices()[k]].uv = glm::vec2(kUntexturedUv);
            }
        }
        white_from = white_ranges_.size();
    };
    for (const DrawBatch& whole : list.batches()) {
        DrawBatch b = whole;
        if (skip > 0) {  // the part already drawn in place of the clear
            b.first_index += skip;
            b.index_count -= skip;
            skip = 0;
        }
        if (b.index_count == 0) continue;
        DrawBatch* run = runs_.empty() ? nullptr : &runs_.back();
        const bool joins = run && !run->material && !b.material && run->clipped == b.clipped &&
                           (!b.clipped || run->clip == b.clip) &&
                           (!run->texture || !b.texture || run->texture == b.texture) &&
                           run->first_index + run->index_count == b.first_index;
        if (!joins) {
            close_run();
            runs_.push_back(b);
            run = &runs_.back();
        } else {
            run->index_count += b.index_count;
            if (!run->texture) run->texture = b.texture;
        }
        if (!b.texture && !b.material) white_ranges_.emplace_back(b.first_index, b.index_count);
    }
    close_run();
    return marked;
}

bool GLRenderer::use_program(const ShaderMaterial* material) {
    if (!material) {
        glUseProgram(program_);
        return true;
    }
    auto it = material_programs_.find(material->fragment());
    if (it == material_programs_.end()) {
        const std::string header = shader_header(gles_);
        auto p = std::make_unique<Program>();
        p->id = build_program(header + kVertexBody, header + kMaterialPrelude + material->fragment());
        if (p->id == 0) {
            log_error("GLRenderer: material '" + material->path() +
                      "' does not build; its batches are skipped");
            p.reset();
        } else {
            p->u_scale = glGetUniformLocation(p->id, "u_scale");
            p->u_texture = glGetUniformLocation(p->id, "u_texture");
            p->u_screen = glGetUniformLocation(p->id, "u_screen");
            p->u_target_size = glGetUniformLocation(p->id, "u_target_size");
        }
        it = material_programs_.emplace(material->fragment(), std::move(p)).first;
    }
    Program* p = it->second.get();
    if (!p) return false;
    glUseProgram(p->id);
    glUniform2f(p->u_scale, 2.0f / design_size_.x, 2.0f / design_size_.y);
    if (p->u_texture >= 0) glUniform1i(p->u_texture, 0);
    if (p->u_screen >= 0) glUniform1i(p->u_screen, 1);
    if (p->u_target_size >= 0)
        glUniform2f(p->u_target_size, static_cast<float>(target_size_.x), static_cast<float>(target_size_.y));
    for (const auto& [name, value] : material->uniforms()) set_uniform_value(p->location(name), value);
    return true;
}

void GLRenderer::copy_screen() {
    // The picture drawn so far goes to texture unit 1 for the material to read.
    glActiveTexture(GL_TEXTURE1);
    if (screen_texture_ == 0) {
        glGenTextures(1, &screen_texture_);
        glBindTexture(GL_TEXTURE_2D, screen_texture_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        glBindTexture(GL_TEXTURE_2D, screen_texture_);
    }
    if (screen_texture_size_ != target_size_) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target_size_.x, target_size_.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        screen_texture_size_ = target_size_;
    }
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, target_size_.x, target_size_.y);
    glActiveTexture(GL_TEXTURE0);
    ++current_.screen_copies;
}

Image GLRenderer::read_pixels() const {
    if (!ready_) {
        log_warn("GLRenderer: read_pixels before a successful init");
        return {};
    }
    Image img(target_size_.x, target_size_.y);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, target_size_.x, target_size_.y, GL_RGBA, GL_UNSIGNED_BYTE, img.data());
    const GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
        log_error("GLRenderer: reading pixels failed with GL error " + std::to_string(err));
        return {};
    }
    img.flip_vertical();  // GL's rows run bottom-up
    return img;
}

}  // namespace orv
