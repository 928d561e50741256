#include "gpu_store.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <glm/vec4.hpp>
#include <vector>

#include "orv/log.h"
#include "orv/scene3d/visual_instance3d.h"

namespace orv::gl3d {

void instance_rows(const Transform3D& t, Instance3D& out) {
    for (int r = 0; r < 3; ++r) {
        out.rows[r][0] = t.basis[0][r];
        out.rows[r][1] = t.basis[1][r];
        out.rows[r][2] = t.basis[2][r];
        out.rows[r][3] = t.origin[r];
    }
}

namespace {

// Draw calls with a base vertex came with GL 3.2 (and GLES 3.2); without
// them only meshes whose indices all fit 16 bits get the short form.
bool has_base_vertex() {
    static const bool yes = epoxy_gl_version() >= 32;
    return yes;
}

// More runs than this and the extra draw calls would cost more than the
// memory is worth: such a mesh keeps 32-bit indices.
constexpr size_t kMaxShortRuns = 64;

}  // namespace

// Whole triangles in index order go into runs that each reach at most 65536
// vertices, so every index of a run is a 16-bit offset from the run's lowest
// vertex. Large meshes go up with their vertices in first-use order (see
// GpuStore::mesh), so a few runs cover a grid or a chunked terrain: half the
// index memory, the same triangles. Empty when the indices do not split so.
std::vector<IndexRun> short_index_runs(const std::vector<uint32_t>& indices) {
    std::vector<IndexRun> runs;
    if (indices.empty() || indices.size() % 3 != 0) return runs;
    constexpr uint32_t kSpan = 65535;
    uint32_t lo = UINT32_MAX, hi = 0;
    for (size_t t = 0; t < indices.size(); t += 3) {
        const uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        const uint32_t tlo = std::min({a, b, c}), thi = std::max({a, b, c});
        if (thi - tlo > kSpan) return {};
        if (!runs.empty() && std::max(hi, thi) - std::min(lo, tlo) <= kSpan) {
            lo = std::min(lo, tlo);
            hi = std::max(hi, thi);
            continue;
        }
        if (!runs.empty()) runs.back().base_vertex = static_cast<int32_t>(lo);
        if (runs.size() == kMaxShortRuns) return {};
        runs.push_back({static_cast<uint32_t>(t), 0});
        lo = tlo;
        hi = thi;
    }
    runs.back().base_vertex = static_cast<int32_t>(lo);
    if (!has_base_vertex()) {
        // Offsets from vertex 0 only.
        if (runs.size() > 1 || hi > kSpan) return {};
        runs.back().base_vertex = 0;
    }
    return runs;
}

void draw_indexed(const GpuMesh& m, uint32_t first, uint32_t count, int instances) {
    if (m.short_runs.empty()) {
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(static_cast<uintptr_t>(first) * sizeof(uint32_t)),
                                instances);
        return;
    }
    const uint32_t end = std::min(first + count, m.index_count);
    if (first >= end) return;
    auto run = std::upper_bound(m.short_runs.begin(), m.short_runs.end(), first,
                                [](uint32_t i, const IndexRun& r) { return i < r.first_index; });
    --run;  // the run holding `first` (the first run starts at 0)
    for (uint32_t at = first; at < end && run != m.short_runs.end(); ++run) {
        const uint32_t run_end = run + 1 != m.short_runs.end() ? (run + 1)->first_index : m.index_count;
        const uint32_t n = std::min(end, run_end) - at;
        void* offset = reinterpret_cast<void*>(static_cast<uintptr_t>(at) * sizeof(uint16_t));
        if (run->base_vertex == 0)
            glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(n), GL_UNSIGNED_SHORT, offset,
                                    instances);
        else
            glDrawElementsInstancedBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(n), GL_UNSIGNED_SHORT,
                                              offset, instances, run->base_vertex);
        at += n;
    }
}

size_t GpuStore::index_bytes() const {
    size_t bytes = 0;
    for (const auto& [id, g] : meshes_) bytes += g.index_bytes;
    return bytes;
}

GpuStore::~GpuStore() = default;  // clear() runs from the renderer while the context is current

GpuMesh* GpuStore::mesh(const std::shared_ptr<Mesh>& m) {
    if (!m || m->vertex_count() == 0) return nullptr;
    GpuMesh& g = meshes_[m->id()];
    if (g.vao != 0 && g.version == m->version()) return &g;
    if (g.vao == 0) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        for (GLuint a = 4; a <= 7; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
    } else {
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    }
    const MeshData& d = m->data();
    // Most meshes are white all over (terrain, generated models): they go up
    // without the colour, a third less memory, and the shader reads the
    // colour attribute's constant white (set before each view is drawn).
    const bool white = std::all_of(d.colors.begin(), d.colors.end(),
                                   [](const glm::vec4& c) { return c == glm::vec4(1.0f); });
    const size_t floats = white ? 8 : 12;
    std::vector<uint32_t> seq;
    const std::vector<uint32_t>* idx = &d.indices;
    if (d.indices.empty()) {
        seq.resize(d.positions.size());
        for (uint32_t i = 0; i < seq.size(); ++i) seq[i] = i;
        idx = &seq;
    }
    // A mesh of more vertices than 16 bits number goes up with its vertices
    // in the order its triangles first use them, a terrain's chunk by chunk
    // (all levels of one chunk, then the next), so that the triangles of a
    // stretch of the index list use nearby vertices and fit 16-bit runs (see
    // short_index_runs). Same triangles, same picture.
    std::vector<uint32_t> place;  // vertex -> its place in the buffer; empty: in order
    std::vector<uint32_t> renumbered;
    if (d.positions.size() > 65536) {
        place.assign(d.positions.size(), UINT32_MAX);
        uint32_t next = 0;
        auto number = [&](size_t first, size_t count) {
            const size_t end = std::min(first + count, idx->size());
            for (size_t k = first; k < end; ++k) {
                uint32_t& p = place[(*idx)[k]];
                if (p == UINT32_MAX) p = next++;
            }
        };
        for (const MeshChunk& ch : m->chunks())
            for (int l = 0; l < ch.level_count && l < MeshChunk::kMaxLevels; ++l)
                number(ch.levels[l].first_index, ch.levels[l].index_count);
        number(0, idx->size());
        for (uint32_t& p : place)
            if (p == UINT32_MAX) p = next++;  // vertices no triangle uses go last
        renumbered.resize(idx->size());
        for (size_t k = 0; k < idx->size(); ++k) renumbered[k] = place[(*idx)[k]];
        idx = &renumbered;
    }
    std::vector<float> v(d.positions.size() * floats);
    for (size_t i = 0; i < d.positions.size(); ++i) {
        float* out = &v[(place.empty() ? i : place[i]) * floats];
        const glm::vec3 p = d.positions[i], n = d.normals[i];
        const glm::vec2 uv = d.uvs[i];
        const float vertex[12] = {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, 0, 0, 0, 0};
        std::copy(vertex, vertex + 8, out);
        if (!white) std::copy(&d.colors[i][0], &d.colors[i][0] + 4, out + 8);
    }
    const auto stride = static_cast<GLsizei>(floats * sizeof(float));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    if (white) {
        glDisableVertexAttribArray(3);
    } else {
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(),
                 GL_STATIC_DRAW);
    g.short_runs = short_index_runs(*idx);
    if (!g.short_runs.empty()) {
        std::vector<uint16_t> shorts(idx->size());
        for (size_t r = 0; r < g.short_runs.size(); ++r) {
            const size_t end = r + 1 < g.short_runs.size() ? g.short_runs[r + 1].first_index : idx->size();
            const auto base = static_cast<uint32_t>(g.short_runs[r].base_vertex);
            for (size_t i = g.short_runs[r].first_index; i < end; ++i)
                shorts[i] = static_cast<uint16_t>((*idx)[i] - base);
        }
        g.index_bytes = shorts.size() * sizeof(uint16_t);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.index_bytes), shorts.data(),
                     GL_STATIC_DRAW);
    } else {
        g.index_bytes = idx->size() * sizeof(uint32_t);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.index_bytes), idx->data(),
                     GL_STATIC_DRAW);
    }
    glBindVertexArray(0);
    g.index_count = static_cast<uint32_t>(idx->size());
    g.vertex_count = static_cast<uint32_t>(d.positions.size());
    g.version = m->version();
    g.owner = m;
    m->uploaded();
    return &g;
}

GpuList* GpuStore::list(MultiMeshInstance3D& node) {
    GpuList& g = lists_[&node];
    if (g.buffer != 0 && g.version == node.version() && g.owner.lock() == node.life()) return &g;
    if (g.buffer == 0) glGenBuffers(1, &g.buffer);
    std::vector<Instance3D> data(node.instances().size());
    for (size_t i = 0; i < data.size(); ++i) {
        const auto& inst = node.instances()[i];
        instance_rows(inst.transform, data[i]);
        for (int k = 0; k < 4; ++k) data[i].color[k] = inst.color[k];
    }
    glBindBuffer(GL_ARRAY_BUFFER, g.buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(Instance3D)), data.data(),
                 GL_STATIC_DRAW);
    g.count = static_cast<int>(data.size());
    g.version = node.version();
    g.owner = node.life();
    return &g;
}

Target* GpuStore::target(const void* key, const std::shared_ptr<int>& token, const TexturePtr& picture,
                         glm::ivec2 size, bool nearest, bool opaque) {
    Target& t = targets_[key];
    if (t.token.lock() != token) {
        // The key's memory now belongs to someone else: start afresh.
        free_target(t);
        t.token = token;
    }
    t.picture = picture;
    if (t.fbo != 0 && t.size == size && t.nearest == nearest && t.opaque == opaque) return &t;
    if (t.fbo == 0) {
        glGenFramebuffers(1, &t.fbo);
        glGenTextures(1, &t.color);
        glGenRenderbuffers(1, &t.depth);
    }
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, opaque ? GL_RGB8 : GL_RGBA8, size.x, size.y, 0, opaque ? GL_RGB : GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        log_error("3D render target of " + std::to_string(size.x) + " x " + std::to_string(size.y) +
                  " is not complete");
        free_target(t);
        targets_.erase(key);
        return nullptr;
    }
    t.size = size;
    t.nearest = nearest;
    t.opaque = opaque;
    if (picture) picture->set_external(t.color, size.x, size.y, opaque);
    return &t;
}

void GpuStore::free_target(Target& t) {
    if (auto p = t.picture.lock()) p->set_external(0, 0, 0);
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.color) glDeleteTextures(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    t.fbo = t.color = t.depth = 0;
    t.size = {0, 0};
}

void GpuStore::prune() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.owner.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = lists_.begin(); it != lists_.end();) {
        if (it->second.owner.expired()) {
            glDeleteBuffers(1, &it->second.buffer);
            it = lists_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (it->second.token.expired()) {
            free_target(it->second);
            it = targets_.erase(it);
        } else {
            ++it;
        }
    }
}

void GpuStore::clear() {
    for (auto& [k, g] : meshes_) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
    }
    meshes_.clear();
    for (auto& [k, g] : lists_) glDeleteBuffers(1, &g.buffer);
    lists_.clear();
    for (auto& [k, t] : targets_) free_target(t);
    targets_.clear();
}

}  // namespace orv::gl3d
