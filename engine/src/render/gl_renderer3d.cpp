// The 3D renderer: gathers a view's visual nodes, culls them, batches the
// opaque ones by mesh and material, and draws sky, opaque and blended passes.
#include "orv/render/gl_renderer3d.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>
#include <limits>
#include <map>
#include <tuple>
#include <vector>

#include "gl3d/gl_program3d.h"
#include "gl3d/gpu_store.h"
#include "gl3d/material_look.h"
#include "gl3d/shaders3d.h"
#include "orv/log.h"
#include "orv/render/gl_renderer.h"
#include "orv/scene3d/camera3d.h"
#include "orv/scene3d/cpu_particles3d.h"
#include "orv/scene3d/label3d.h"
#include "orv/scene3d/light3d.h"
#include "orv/scene3d/sub_viewport.h"
#include "orv/scene3d/visual_instance3d.h"
#include "orv/scene3d/world_environment.h"

namespace orv {

using gl3d::GpuMesh;
using gl3d::Instance3D;
using gl3d::Program3D;

namespace {

// One draw call: a mesh (or a range of it) with a material, at some instances.
struct Draw {
    // Borrowed from the GpuStore for the length of the view. Each place that makes a Draw gives up
    // when the store returns no mesh, so submit() uses this pointer without checking it.
    GpuMesh* mesh = nullptr;
    const Material3D* material = nullptr;
    uint32_t first_index = 0;
    // Together with first_index this picks the part of the index buffer to draw: the whole mesh
    // for ordinary draws, a run of chunk levels for terrain.
    uint32_t index_count = 0;
    // Instances: from the frame's stream (offset in instances) or a kept list.
    unsigned list_buffer = 0;
    // Counted in instances, not bytes; submit() turns it into a byte offset. It is not read when
    // list_buffer is set, because a kept list is read from its start.
    size_t first_instance = 0;
    int instance_count = 1;
    // Stays the identity when the instances already hold world transforms. Only add_multimesh()
    // sets it, because there each copy's transform is relative to the node.
    glm::mat4 model{1.0f};
    glm::vec3 mesh_scale{1.0f};
    // Overrides for labels and particles.
    Texture* albedo_override = nullptr;
    // -1 means "take the material's mode". 0 can't serve for that, since it is itself a mode that
    // a label may ask for.
    int billboard_override = -1;
    bool no_depth_override = false;
    float depth = 0;  // along the view, for sorting
    uint64_t vertices = 0;
};

// A copy of a mesh to draw, before opaque copies are grouped.
// Variants of the built-in program (defines put in front of the shaders).
enum VariantBit : uint32_t {
    // The bits are added up to form the key of Impl::standard and the program's name. A palette
    // picture without other features gives 1 + 32 + 64 = 97, so the program is called
    // "standard/97".
    kAlbedoTexture = 1,
    kEmissionTexture = 2,
    kUnshaded = 4,
    kAlphaScissor = 8,
    // 16 was fog: one program now serves both, switched by u_fog_on per draw
    // (each linked program holds about 1.3 MB of a software driver's code).
    kBillboard = 32,
    kAlbedoPalette = 64,  // the albedo picture is palette indices (GLRenderer::bind_texture_indexed)
};

// Texture unit of the albedo picture's colour table.
constexpr unsigned kPaletteUnit = 2;

// The result goes in front of both the vertex and the fragment source, so the two stages see the
// same set of features.
std::string variant_defines(uint32_t v) {
    std::string d;
    if (v & kAlbedoTexture) d += "#define ALBEDO_TEXTURE\n";
    if (v & kEmissionTexture) d += "#define EMISSION_TEXTURE\n";
    if (v & kUnshaded) d += "#define UNSHADED\n";
    if (v & kAlphaScissor) d += "#define ALPHA_SCISSOR\n";
    if (v & kBillboard) d += "#define BILLBOARD\n";
    if (v & kAlbedoPalette) d += "#define ALBEDO_PALETTE\n";
    return d;
}

struct Copy {
    std::shared_ptr<Mesh> mesh;
    // A plain pointer: the node's material, or the renderer's default one, has to outlive the
    // view's render() call.
    const Material3D* material;
    // Not filled in when the copy is made. group_opaque() computes it for the whole list just
    // before sorting.
    uint64_t look;  // gl3d::look_key of the material
    Instance3D instance;
    float depth;
};

// Scales the columns of the basis, which applies s in the mesh's own space before t. With s = (2,
// 1, 1) the mesh becomes twice as long along its own x axis, whichever way t turns it, and the
// origin stays put.
Transform3D scaled(const Transform3D& t, glm::vec3 s) {
    return {glm::mat3(t.basis[0] * s.x, t.basis[1] * s.y, t.basis[2] * s.z), t.origin};
}

void set_color(Instance3D& i, glm::vec4 c) {
    for (int k = 0; k < 4; ++k) i.color[k] = c[k];
}

}  // namespace

struct GLRenderer3D::Impl {
    // Used for each texture binding, so textures are shared with the 2D renderer. It is held by
    // reference and has to outlive this object.
    GLRenderer& r2d;
    bool ready = false;
    bool gles = false;
    // current is counted up while views are drawn; end_frame() copies it to last, so a reader of
    // last gets a whole frame's numbers.
    Render3DStats current, last;
    // Built-in programs by variant bits; id 0: it did not build.
    std::map<uint32_t, std::unique_ptr<Program3D>> standard;
    // The sky: [0] the gradient, [1] a panorama picture.
    struct SkyProgram {
        bool tried = false;  // built (or failed to) since the last release
        // Set once a view draws with the program; release_unused_programs() spares only those.
        bool used = false;
        unsigned id = 0;
        // GL ignores a uniform set at location -1, so a uniform that one of the two sky programs
        // lacks needs no special case in draw_sky().
        int inverse = -1, top = -1, horizon = -1, ground_h = -1, ground_b = -1, curve = -1, fog_color = -1,
            fog = -1, texture = -1;
    };
    SkyProgram sky[2];
    // A vertex array without attributes, bound for the sky, whose triangle has no vertex buffer.
    unsigned empty_vao = 0;
    unsigned stream = 0;
    size_t stream_capacity = 0;
    gl3d::GpuStore store;
    // Shader materials' programs by fragment source and billboard (id 0: it did not build).
    std::map<std::tuple<std::string, std::string, bool>, std::unique_ptr<Program3D>> custom_programs;
    std::shared_ptr<StandardMaterial3D> default_material, label_material, label_shaded, particle_material;
    std::shared_ptr<Mesh> particle_quad;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    double time_offset = 0;
    // Goes up by one for each view. A program that remembers the same number already holds this
    // view's camera, light and fog uniforms.
    uint64_t view_serial = 0;
    uint64_t frames = 0;
    // Handed to the store as the life token of the main view's target, where a SubViewport passes
    // its own. The number in it isn't read here.
    std::shared_ptr<int> main_token = std::make_shared<int>(0);
    TexturePtr main_picture = Texture::create_external();

    // Per view (kept to reuse their memory).
    std::vector<Copy> opaque_copies;
    // Both lists store offsets into instances rather than pointers, so instances may grow and
    // reallocate while the tree is being gathered.
    std::vector<Draw> opaque, blended;
    std::vector<Instance3D> instances;
    // Shares ownership of the label pages' meshes until the view is drawn, since a Draw holds only
    // the GPU side of a mesh.
    std::vector<std::shared_ptr<Mesh>> keep_alive;
    const Camera3D* camera = nullptr;
    Frustum frustum;
    glm::vec3 eye{0.0f}, forward{0, 0, -1};
    uint32_t cull_mask = 0xFFFFF;
    // The first visible directional light in tree order; null leaves the view with ambient light
    // only.
    const DirectionalLight3D* light = nullptr;
    glm::vec3 light_dir{0, -1, 0};
    const Environment* env = nullptr;

    explicit Impl(GLRenderer& r) : r2d(r) {}

    // Runs on the steady clock, so changes to the system's time don't make shader animation jump.
    // set_time() moves it through time_offset.
    double now() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() + time_offset;
    }

    bool init();
    void shutdown();
    void gather(Node* n, const Transform3D& parent);
    void visit(Node3D* n, const Transform3D& g);
    void add_mesh(MeshInstance3D& mi, const Transform3D& g);
    void add_multimesh(MultiMeshInstance3D& mm, const Transform3D& g);
    void add_particles(CPUParticles3D& p, const Transform3D& g);
    void add_label(Label3D& l, const Transform3D& g);
    void group_opaque();
    // Signed distance along the view direction, not the straight distance to the eye: it is
    // negative behind the camera, and equal for all points of a plane facing it.
    float view_depth(glm::vec3 p) const { return glm::dot(p - eye, forward); }
    // The opaque pass runs in the order of this key: near the far side of an
    // object's box, so small near things go first and things that enclose
    // the view (sky domes, cloud layers) go last, where early depth tests
    // spare most of their pixels.
    float opaque_order(const AABB& box) const {
        // A box 10 ahead with size (3, 4, 0) has a diagonal of 5 and gets 10 + 2.5 = 12.5. A dome
        // of 200 on each side centred on the eye has depth 0 but gets about 173, so it is drawn
        // after the near things.
        return view_depth(box.center()) + 0.5f * glm::length(box.size);
    }
    // The nearest depth along the view of any point of the box.
    float nearest_depth(const AABB& box) const {
        // The dot product with the absolute direction is the box's full extent along the view.
        // Looking down -z at a box 10 ahead that is 4 deep gives 10 - 2 = 8. Boxes here are
        // axis-aligned in world space, which is what makes this exact.
        return view_depth(box.center()) - 0.5f * glm::dot(glm::abs(forward), box.size);
    }
    // Beyond this depth the view's fog hides a material completely (its
    // colour is the fog's), so nothing there needs drawing; infinity when
    // the fog never closes or leaves the material alone.
    float fog_hidden_depth(const Material3D& m) const {
        // Infinity makes the callers' "nearest depth > hidden" test false for any finite box, so
        // without fog they need no extra branch.
        if (!env || !env->fog_enabled || m.disable_fog) return std::numeric_limits<float>::infinity();
        if (env->fog_mode == Environment::FogMode::Exponential)
            // 1 - exp(-x^2) is within 1/1000 of 1 from x = 2.63 on.
            return env->fog_density > 0 ? 2.63f / env->fog_density : std::numeric_limits<float>::infinity();
        // With begin 50 and end 200 the fog is complete at 200. Should begin lie beyond end, the
        // larger value is taken, which culls later rather than too early.
        return std::max(env->fog_end, env->fog_begin);
    }
    void render(Node* view_root, Camera3D& cam, glm::ivec2 size, bool transparent_bg);
    void draw_sky(const Camera3D& cam);
    // The sky's program k, built when first wanted; null when it does not build.
    SkyProgram* sky_program(int k);
    Program3D* standard_program(uint32_t variant);
    // Deletes the built-in programs no draw has used yet (they build again on demand).
    void release_unused_programs();
    Program3D* custom_program(const ShaderMaterial3D& m, bool billboard);
    void set_view_uniforms(Program3D& p, const Camera3D& cam, const glm::mat4& vp);
    void submit(const Draw& d, const Camera3D& cam, const glm::mat4& vp, bool blended_pass);
};

bool GLRenderer3D::Impl::init() {
    if (!r2d.ready()) {
        log_error("GLRenderer3D: the 2D renderer is not ready");
        return false;
    }
    // Has to be known before any program is built, because the shader header depends on it.
    gles = !epoxy_is_desktop_gl();
    // The plainest and the richest variants now, so a broken build shows at
    // start. Then they go again until something draws with them: under a
    // software driver each linked program holds its compiled code (about
    // 1.3 MB), and a flight uses neither sky nor these two.
    if (!sky_program(0) || !sky_program(1) || !standard_program(kBillboard) || !standard_program(47)) {
        // Also frees whatever was built before the failure. Impl::shutdown() checks each id and so
        // copes with a half-finished setup, while the public shutdown() does nothing until ready
        // is set.
        shutdown();
        return false;
    }
    // Nothing has been drawn yet, so this drops the four trial programs. Each is linked again the
    // first time a draw asks for it.
    release_unused_programs();
    glGenVertexArrays(1, &empty_vao);
    glGenBuffers(1, &stream);

    default_material = StandardMaterial3D::create();
    label_material = StandardMaterial3D::create();
    label_material->unshaded = true;
    label_material->transparency = Transparency::Alpha;
    label_material->cull_mode = CullMode::Disabled;
    // duplicate() returns a base type, hence the cast. The copies are taken after the shared
    // settings are made, so they inherit alpha blending and disabled culling and change just one
    // property each.
    label_shaded = std::static_pointer_cast<StandardMaterial3D>(label_material->duplicate());
    label_shaded->unshaded = false;
    particle_material = std::static_pointer_cast<StandardMaterial3D>(label_material->duplicate());
    particle_material->billboard = BillboardMode::Enabled;
    particle_quad = Mesh::quad({1, 1});
    // Swaps the quad for its base mesh if it has one. The base scale can be left out because the
    // quad is 1 by 1.
    if (particle_quad->draw_base()) particle_quad = particle_quad->draw_base();

    // GL keeps an error until it is asked for, so this single check covers the objects created
    // above.
    const GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
        log_error("GLRenderer3D: GL error " + std::to_string(err) + " while setting up");
        shutdown();
        return false;
    }
    ready = true;
    return true;
}

// Needs the GL context to be current. It can run after a partial init() as well as a full one, and
// init() may be called again afterwards. The materials and the quad hold no GL names of their own
// here, so they are simply replaced by the next init().
void GLRenderer3D::Impl::shutdown() {
    store.clear();
    for (auto& [src, p] : custom_programs)
        if (p->id) glDeleteProgram(p->id);
    custom_programs.clear();
    for (auto& [v, p] : standard)
        if (p->id) glDeleteProgram(p->id);
    standard.clear();
    for (SkyProgram& sp : sky)
        if (sp.id) glDeleteProgram(sp.id);
    if (empty_vao) glDeleteVertexArrays(1, &empty_vao);
    if (stream) glDeleteBuffers(1, &stream);
    // Resetting the whole struct also clears tried, so the skies are built again after a new
    // init().
    sky[0] = sky[1] = {};
    empty_vao = stream = 0;
    stream_capacity = 0;
    // The picture object outlives the target behind it and may still be held by a caller, so it
    // must stop naming the deleted texture.
    main_picture->set_external(0, 0, 0);
    ready = false;
}

// --- gathering ----------------------------------------------------------------------------------------

void GLRenderer3D::Impl::gather(Node* n, const Transform3D& parent) {
    // Only children are visited, never the node passed in. That is why render() can be given a
    // SubViewport as its root although SubViewports are skipped below.
    for (const auto& child : n->children()) {
        Node* c = child.get();
        if (dynamic_cast<SubViewport*>(c)) continue;  // a view of its own
        if (auto* n3 = dynamic_cast<Node3D*>(c)) {
            if (!n3->visible()) continue;  // hides everything below it
            // Transforms are multiplied on the way down, so visit() always gets a world transform
            // and no node has to look up its parents.
            const Transform3D g = parent * n3->transform();
            visit(n3, g);
            gather(c, g);
        } else {
            if (!env)
                if (auto* we = dynamic_cast<WorldEnvironment*>(c)) env = we->environment().get();
            // A node without a 3D transform passes its parent's on unchanged, so 3D nodes below it
            // still follow the nearest 3D ancestor. The first environment found in tree order
            // wins; a WorldEnvironment holding none leaves the search open.
            gather(c, parent);
        }
    }
}

// Sorts a node into its add_ method by type. Lights are handled before the layer test, so the
// camera's cull mask does not switch them off.
void GLRenderer3D::Impl::visit(Node3D* n, const Transform3D& g) {
    auto* vi = dynamic_cast<VisualInstance3D*>(n);
    if (!vi) {
        if (!light)
            if (auto* l = dynamic_cast<DirectionalLight3D*>(n)) {
                light = l;
                const glm::vec3 z = g.basis[2];
                // The light shines along the node's negative z axis: a z axis of (0, 1, 0) gives a
                // light going straight down. A node scaled to zero has no direction to normalize,
                // so it falls back to down instead of producing NaN.
                light_dir = glm::length(z) > 0 ? -glm::normalize(z) : glm::vec3(0, -1, 0);
            }
        return;
    }
    // One shared bit between the node's layers and the camera's mask is enough to be drawn.
    if ((vi->layers() & cull_mask) == 0) return;
    if (auto* mi = dynamic_cast<MeshInstance3D*>(n))
        add_mesh(*mi, g);
    else if (auto* mm = dynamic_cast<MultiMeshInstance3D*>(n))
        add_multimesh(*mm, g);
    else if (auto* p = dynamic_cast<CPUParticles3D*>(n))
        add_particles(*p, g);
    else if (auto* l = dynamic_cast<Label3D*>(n))
        add_label(*l, g);
}

void GLRenderer3D::Impl::add_mesh(MeshInstance3D& mi, const Transform3D& g) {
    const MeshPtr& mesh = mi.mesh();
    // An empty mesh has no meaningful bounds or buffers, so it is dropped before the frustum test
    // and is not counted as culled.
    if (!mesh || mesh->vertex_count() == 0) return;
    const Material3D* mat = mi.material() ? mi.material().get() : default_material.get();
    const AABB box = mesh->bounds().transformed(g);
    if (!frustum.intersects(box)) {
        ++current.culled;
        return;
    }
    if (!mesh->chunks().empty()) {
        // Terrain: each chunk culled alone and drawn at a level of detail by
        // its distance; neighbours at one level share a call.
        GpuMesh* gm = store.mesh(mesh);
        if (!gm) return;
        Draw run;
        bool open = false;
        float order = 1e30f;
        // Ends the current run of chunks and files it as one draw. Doing nothing when no run is
        // open lets the loop call it at each gap and once more after the last chunk.
        auto close = [&] {
            if (!open) return;
            Instance3D inst;
            gl3d::instance_rows(g, inst);
            set_color(inst, mi.modulate);
            run.first_instance = instances.size();
            instances.push_back(inst);
            run.depth = order;
            run.vertices = run.index_count / 6;  // about one grid point per quad
            (mat->is_blended() ? blended : opaque).push_back(run);
            open = false;
            order = 1e30f;
        };
        for (const MeshChunk& ch : mesh->chunks()) {
            const AABB cb = ch.bounds.transformed(g);
            if (!frustum.intersects(cb)) {
                ++current.culled;
                // A culled chunk breaks the run, since its indices must not be drawn along with
                // its neighbours'.
                close();
                continue;
            }
            ++current.objects;
            order = std::min(order, mat->is_blended() ? view_depth(cb.center()) : opaque_order(cb));
            // Distance from the eye to the chunk's box, in chunk sizes.
            const glm::vec3 nearest = glm::clamp(eye, cb.min(), cb.max());
            // The lower limit avoids dividing by zero for a chunk that is flat in both x and z.
            const float size = std::max({cb.size.x, cb.size.z, 1e-3f});
            const float d = glm::length(nearest - eye) / size;
            // A chunk 32 wide whose box is 48 from the eye has d = 1.5 and asks for level 1; with
            // the eye inside the box d is 0 and level 0 is used. Chunks with fewer levels use
            // their coarsest, which needs level_count to be at least 1.
            const int level = std::min(d < 1.0f ? 0 : d < 2.5f ? 1 : 2, ch.level_count - 1);
            const MeshChunk::Level& lv = ch.levels[level];
            // Joins chunks only when their index ranges touch. A run that starts at 0 with 600
            // indices can take a level starting at 600, and the call then covers both. A range
            // that starts elsewhere begins a new draw.
            if (open && run.first_index + run.index_count == lv.first_index) {
                run.index_count += lv.index_count;
                continue;
            }
            close();
            run = Draw{};
            run.mesh = gm;
            run.material = mat;
            run.first_index = lv.first_index;
            run.index_count = lv.index_count;
            open = true;
        }
        close();
        return;
    }
    ++current.objects;
    Copy c;
    c.material = mat;
    Transform3D t = g;
    if (mesh->draw_base()) {
        // Meshes that are scaled versions of one base are drawn as that base, with the scale moved
        // into the instance. Boxes of different sizes can then share one instanced call in
        // group_opaque().
        c.mesh = mesh->draw_base();
        t = scaled(g, mesh->draw_base_scale());
    } else {
        c.mesh = mesh;
    }
    gl3d::instance_rows(t, c.instance);
    set_color(c.instance, mi.modulate);
    // Blended things are sorted by their centre, since they are painted from far to near; opaque
    // ones use the key that helps early depth tests.
    c.depth = mat->is_blended() ? view_depth(box.center()) : opaque_order(box);
    // Blended copies become draws of their own at once, because grouping them by material would
    // break their order by depth. Opaque ones wait for group_opaque().
    if (mat->is_blended()) {
        GpuMesh* gm = store.mesh(c.mesh);
        if (!gm) return;
        Draw d;
        d.mesh = gm;
        d.material = mat;
        d.index_count = gm->index_count;
        d.first_instance = instances.size();
        instances.push_back(c.instance);
        d.depth = c.depth;
        d.vertices = gm->vertex_count;
        blended.push_back(d);
    } else {
        opaque_copies.push_back(std::move(c));
    }
}

void GLRenderer3D::Impl::add_multimesh(MultiMeshInstance3D& mm, const Transform3D& g) {
    const MeshPtr& mesh = mm.mesh();
    const int count = mm.drawn_instance_count();
    // A count of zero or less ends here, before the bounds and the GPU list are asked for.
    if (!mesh || mesh->vertex_count() == 0 || count <= 0) return;
    const AABB box = mm.local_bounds().transformed(g);
    if (!frustum.intersects(box)) {
        ++current.culled;
        return;
    }
    const Material3D* mat = mm.material() ? mm.material().get() : default_material.get();
    const float hidden = fog_hidden_depth(*mat);
    // The test uses the nearest point of the whole box, so the node is dropped only if every copy
    // in it is completely hidden by fog.
    if (nearest_depth(box) > hidden) {
        ++current.culled;
        return;
    }
    const MeshPtr& drawn = mesh->draw_base() ? mesh->draw_base() : mesh;
    GpuMesh* gm = store.mesh(drawn);
    if (!gm) return;
    Draw d;
    d.mesh = gm;
    d.material = mat;
    d.index_count = gm->index_count;
    // Spreads the node's transform over a 4x4 matrix by columns. The copies keep their local
    // transforms, so moving the node changes this one uniform and not the instance data.
    d.model = glm::mat4(glm::vec4(g.basis[0], 0), glm::vec4(g.basis[1], 0), glm::vec4(g.basis[2], 0),
                        glm::vec4(g.origin, 1));
    // The base mesh's scale can't be folded into each copy here, as the copies may come from a
    // kept list, so it travels separately to the shader.
    d.mesh_scale = mesh->draw_base() ? mesh->draw_base_scale() : glm::vec3(1.0f);
    const MultiMeshCells& grid = mm.cells();
    if (!grid.cells.empty()) {
        // Copies spread wide: only the cells in view and short of the fog,
        // their copies put in the frame's stream, still one call.
        d.first_instance = instances.size();
        AABB kept;
        bool any = false;
        for (const MultiMeshCell& cell : grid.cells) {
            const AABB cb = cell.bounds.transformed(g);
            if (!frustum.intersects(cb) || nearest_depth(cb) > hidden) {
                ++current.culled;
                continue;
            }
            // Starts from the first kept cell instead of merging into a default box, which would
            // pull the bounds towards wherever that box lies.
            kept = any ? kept.merged(cb) : cb;
            any = true;
            for (int j = cell.first; j < cell.first + cell.count; ++j) {
                // A cell covers a range of grid.order, which in turn holds the copies' numbers.
                // This lets cells be contiguous without reordering the copies themselves.
                const MultiMeshInstance& copy = mm.instance(grid.order[static_cast<size_t>(j)]);
                Instance3D inst;
                gl3d::instance_rows(copy.transform, inst);
                set_color(inst, copy.color);
                instances.push_back(inst);
            }
        }
        // No instance was pushed in this case, so there is nothing to take back from the stream.
        if (!any) return;
        d.instance_count = static_cast<int>(instances.size() - d.first_instance);
        // The sort depth comes from the cells that are really drawn, not from the whole field,
        // whose centre may be far from them.
        d.depth = mat->is_blended() ? view_depth(kept.center()) : opaque_order(kept);
    } else {
        gl3d::GpuList* list = store.list(mm);
        if (!list) return;
        d.list_buffer = list->buffer;
        // Never reads past the end of the uploaded list, even if the node asks for more copies
        // than it holds.
        d.instance_count = std::min(count, list->count);
        d.depth = mat->is_blended() ? view_depth(box.center()) : opaque_order(box);
    }
    ++current.objects;
    d.vertices = static_cast<uint64_t>(gm->vertex_count) * d.instance_count;
    (mat->is_blended() ? blended : opaque).push_back(d);
}

// Particle positions are asked for in world space, so the node's transform is not applied again.
// Instances are written while the bounds are measured, in one pass, and are taken back if the box
// turns out to be out of view.
void GLRenderer3D::Impl::add_particles(CPUParticles3D& p, const Transform3D& g) {
    (void)g;
    if (p.active_count() == 0) return;
    const MeshPtr& user = p.mesh();
    const MeshPtr& mesh = user ? (user->draw_base() ? user->draw_base() : user) : particle_quad;
    const glm::vec3 base_scale = user && user->draw_base() ? user->draw_base_scale() : glm::vec3(1.0f);
    GpuMesh* gm = store.mesh(mesh);
    if (!gm) return;
    const size_t first = instances.size();
    // Deliberately inverted bounds, so that the first live particle sets both corners.
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const auto& part : p.particles()) {
        if (!part.alive) continue;
        const glm::vec3 pos = p.particle_world_position(part);
        const float s = p.particle_scale(part);
        lo = glm::min(lo, pos - glm::vec3(s));
        hi = glm::max(hi, pos + glm::vec3(s));
        Instance3D inst;
        gl3d::instance_rows(Transform3D(glm::mat3(1.0f) * 1.0f, pos), inst);
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k) inst.rows[r][k] = (r == k ? s * base_scale[k] : 0.0f);
        set_color(inst, p.particle_color(part));
        instances.push_back(inst);
    }
    const AABB box = AABB::from_min_max(lo, hi);
    if (!frustum.intersects(box)) {
        // Removes exactly the instances this node added, so later offsets into the stream stay
        // right.
        instances.resize(first);
        ++current.culled;
        return;
    }
    ++current.objects;
    Draw d;
    d.mesh = gm;
    d.material = p.material() ? p.material().get() : particle_material.get();
    d.index_count = gm->index_count;
    d.first_instance = first;
    d.instance_count = static_cast<int>(instances.size() - first);
    // All particles of the node sort as one object by the centre of their box; they are not sorted
    // among themselves.
    d.depth = view_depth(box.center());
    d.vertices = static_cast<uint64_t>(gm->vertex_count) * d.instance_count;
    (d.material->is_blended() ? blended : opaque).push_back(d);
}

void GLRenderer3D::Impl::add_label(Label3D& l, const Transform3D& g) {
    const auto& pages = l.pages();
    if (pages.empty()) return;
    const AABB box = l.local_bounds().transformed(g);
    if (!frustum.intersects(box)) {
        ++current.culled;
        return;
    }
    ++current.objects;
    // Each page has its own texture and therefore its own draw. The pages share one depth, and the
    // stable sort of the blended list keeps them in this order.
    for (const auto& page : pages) {
        GpuMesh* gm = store.mesh(page.mesh);
        if (!gm) continue;
        // render() empties this list after the last draw of the view.
        keep_alive.push_back(page.mesh);
        Draw d;
        d.mesh = gm;
        d.material = l.shaded ? label_shaded.get() : label_material.get();
        d.index_count = gm->index_count;
        d.first_instance = instances.size();
        Instance3D inst;
        gl3d::instance_rows(g, inst);
        set_color(inst, l.modulate);
        instances.push_back(inst);
        d.albedo_override = page.texture.get();
        d.billboard_override = static_cast<int>(l.billboard);
        d.no_depth_override = l.no_depth_test;
        d.depth = view_depth(box.center());
        d.vertices = gm->vertex_count;
        blended.push_back(d);
    }
}

void GLRenderer3D::Impl::group_opaque() {
    // Copies of one mesh with materials that draw alike become one instanced call.
    for (Copy& c : opaque_copies) c.look = gl3d::look_key(*c.material);
    // Puts copies that can share a call next to each other. The ids only serve to give a fixed
    // order within one look; which material comes first makes no visible difference, as alike
    // materials draw the same.
    std::sort(opaque_copies.begin(), opaque_copies.end(), [](const Copy& a, const Copy& b) {
        if (a.look != b.look) return a.look < b.look;
        if (a.mesh->id() != b.mesh->id()) return a.mesh->id() < b.mesh->id();
        return a.material->id() < b.material->id();
    });
    for (size_t i = 0; i < opaque_copies.size();) {
        const Copy& first = opaque_copies[i];
        size_t j = i;
        Draw d;
        d.material = first.material;
        d.mesh = store.mesh(first.mesh);
        // The group's instances are appended in one block from here, which is what lets a single
        // draw address them by offset and count.
        d.first_instance = instances.size();
        d.depth = 1e30f;
        for (; j < opaque_copies.size(); ++j) {
            const Copy& c = opaque_copies[j];
            if (c.look != first.look || c.mesh != first.mesh) break;
            // Equal keys alone don't prove that two different materials draw alike, so they are
            // compared in full. The pointer test skips this for the common case of a shared
            // material.
            if (c.material != first.material && !gl3d::same_look(*c.material, *first.material)) break;
            instances.push_back(c.instance);
            // The group is placed by its nearest member. Copies with keys 40, 12 and 90 sort as
            // 12.
            d.depth = std::min(d.depth, c.depth);
        }
        if (d.mesh) {
            d.index_count = d.mesh->index_count;
            d.instance_count = static_cast<int>(j - i);
            d.vertices = static_cast<uint64_t>(d.mesh->vertex_count) * d.instance_count;
            opaque.push_back(d);
        } else {
            // Without a GPU mesh there is no draw, so the instances pushed for the group are taken
            // back.
            instances.resize(d.first_instance);
        }
        // The first copy always matches itself, so j is at least i + 1 and the loop moves on.
        // Copies 3 to 7 end with j = 8 and form one draw of 5.
        i = j;
    }
}

// --- drawing ---------------------------------------------------------------------------------------------

GLRenderer3D::Impl::SkyProgram* GLRenderer3D::Impl::sky_program(int k) {
    SkyProgram& sp = sky[k];
    if (!sp.tried) {
        // Set before building, so a sky that fails to build is not compiled again for every view.
        sp.tried = true;
        const std::string head = gl3d::shader_header(gles);
        sp.id =
            gl3d::build_program(head + shaders3d::kSkyVertex,
                                head + (k ? "#define SKY_TEXTURE\n" : "") + shaders3d::kSkyFragment, "sky");
        if (sp.id) {
            sp.inverse = glGetUniformLocation(sp.id, "u_inverse_rotation_projection");
            sp.top = glGetUniformLocation(sp.id, "u_sky_top");
            sp.horizon = glGetUniformLocation(sp.id, "u_sky_horizon");
            sp.ground_h = glGetUniformLocation(sp.id, "u_ground_horizon");
            sp.ground_b = glGetUniformLocation(sp.id, "u_ground_bottom");
            sp.curve = glGetUniformLocation(sp.id, "u_sky_curve");
            sp.fog_color = glGetUniformLocation(sp.id, "u_fog_color");
            sp.fog = glGetUniformLocation(sp.id, "u_fog_sky");
            sp.texture = glGetUniformLocation(sp.id, "u_sky_texture");
        }
    }
    return sp.id ? &sp : nullptr;
}

void GLRenderer3D::Impl::release_unused_programs() {
    for (SkyProgram& sp : sky) {
        if (sp.used) continue;
        if (sp.id) glDeleteProgram(sp.id);
        sp = {};
    }
    for (auto it = standard.begin(); it != standard.end();) {
        if (it->second->used || !it->second->id) {
            // Entries that failed to build stay as markers, so the lookup keeps returning null
            // without compiling them again.
            ++it;
            continue;
        }
        glDeleteProgram(it->second->id);
        // erase() returns the next entry; advancing the erased iterator would be undefined.
        it = standard.erase(it);
    }
}

// Builds on first use, which costs a compile and link during that frame, and afterwards only looks
// up. Failures are stored too, with id 0. Callers must be ready for null.
Program3D* GLRenderer3D::Impl::standard_program(uint32_t variant) {
    auto it = standard.find(variant);
    if (it == standard.end()) {
        auto p = std::make_unique<Program3D>();
        const std::string head =
            gl3d::shader_header(gles) + "#define LIGHT_PER_VERTEX\n" + variant_defines(variant);
        p->id = gl3d::build_program(head + shaders3d::kVertex,
                                    head + shaders3d::kFragmentPrelude + shaders3d::kStandardFragment,
                                    "standard/" + std::to_string(variant));
        if (p->id) gl3d::find_locations(*p);
        it = standard.emplace(variant, std::move(p)).first;
    }
    return it->second->id ? it->second.get() : nullptr;
}

Program3D* GLRenderer3D::Impl::custom_program(const ShaderMaterial3D& sm, bool billboard) {
    // Keyed by the sources and not by the material, so materials with the same code share a
    // program, and changed code gets a new one. Entries stay until shutdown().
    const auto key = std::make_tuple(sm.shader_code(), sm.vertex_code(), billboard);
    auto it = custom_programs.find(key);
    if (it == custom_programs.end()) {
        auto p = std::make_unique<Program3D>();
        const std::string head = gl3d::shader_header(gles) + (billboard ? "#define BILLBOARD\n" : "");
        const std::string vertex = sm.vertex_code().empty() ? head + shaders3d::kVertex
                                                            : head + "#define CUSTOM_VERTEX\n" +
                                                                  shaders3d::kVertex + sm.vertex_code();
        p->id = gl3d::build_program(vertex, head + shaders3d::kFragmentPrelude + sm.shader_code(),
                                    sm.shader_path().empty() ? "(code)" : sm.shader_path());
        if (p->id) gl3d::find_locations(*p);
        it = custom_programs.emplace(key, std::move(p)).first;
    }
    return it->second->id ? it->second.get() : nullptr;
}

void GLRenderer3D::Impl::set_view_uniforms(Program3D& p, const Camera3D& cam, const glm::mat4& vp) {
    // Uniform values belong to the program and persist between draws, so once per view is enough.
    // glUniform writes to the program in use, so submit() must call glUseProgram() first.
    if (p.view_serial == view_serial) return;
    p.view_serial = view_serial;
    const Transform3D e = cam.eye_transform();
    glUniformMatrix4fv(p.view_projection, 1, GL_FALSE, glm::value_ptr(vp));
    glUniform3fv(p.camera_position, 1, glm::value_ptr(e.origin));
    glUniform3fv(p.camera_forward, 1, glm::value_ptr(-e.basis[2]));
    glUniform3fv(p.camera_right, 1, glm::value_ptr(e.basis[0]));
    glUniform3fv(p.camera_up, 1, glm::value_ptr(e.basis[1]));
    glUniform1f(p.time, static_cast<float>(now()));
    // Without a light the colour is black, which switches off its share whatever direction is set.
    const glm::vec3 lc = light ? glm::vec3(light->light_color) * light->light_energy : glm::vec3(0.0f);
    glUniform3fv(p.light_direction, 1, glm::value_ptr(light_dir));
    glUniform3fv(p.light_color, 1, glm::value_ptr(lc));
    // Stands in when the view has no environment: an even half grey, so unlit scenes are still
    // visible.
    Environment none;
    none.ambient_light_color = glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
    none.ambient_light_energy = 1.0f;
    const Environment& en = env ? *env : none;
    const glm::vec3 amb = glm::vec3(en.ambient_light_color) * en.ambient_light_energy;
    glUniform3fv(p.ambient, 1, glm::value_ptr(amb));
    // Linear fog as depth * scale + bias; an empty span is a step at fog_end.
    const float span = en.fog_end - en.fog_begin;
    // With begin 50 and end 250 the scale is 0.005 and the bias -0.25, so depth 150 gives 0.5. For
    // an empty span ending at 100 the result is a million below zero at depth 99 and a million
    // above at 101.
    const float fog_scale = span > 0 ? 1.0f / span : 1e6f;
    const float fog_bias = span > 0 ? -en.fog_begin / span : -en.fog_end * 1e6f;
    glUniform4f(p.fog, en.fog_enabled ? 1.0f : 0.0f, fog_scale, fog_bias, en.fog_density);
    glUniform1i(p.fog_mode, en.fog_mode == Environment::FogMode::Exponential ? 1 : 0);
    glUniform3fv(p.fog_color, 1, glm::value_ptr(glm::vec3(en.fog_color)));
    // Samplers take texture unit numbers, not texture names. These match the units that submit()
    // binds to.
    glUniform1i(p.albedo_texture, 0);
    glUniform1i(p.emission_texture, 1);
    glUniform1i(p.albedo_palette, static_cast<int>(kPaletteUnit));
}

// Picks the program, sets its uniforms, then the fixed state, then points the instance attributes
// at the draw's data. The textures come first because how the albedo picture was uploaded decides
// the program. It needs the view's instances to be in the stream buffer already.
void GLRenderer3D::Impl::submit(const Draw& d, const Camera3D& cam, const glm::mat4& vp, bool blended_pass) {
    const Material3D* m = d.material;
    const auto* std_mat = dynamic_cast<const StandardMaterial3D*>(m);
    const auto* sh_mat = dynamic_cast<const ShaderMaterial3D*>(m);
    const int billboard = d.billboard_override >= 0 ? d.billboard_override
                          : std_mat                 ? static_cast<int>(std_mat->billboard)
                                                    : 0;
    Program3D* prog = nullptr;
    // Lives on the stack until the call returns, because std_mat may point to it. Only the look is
    // replaced: culling, depth test and fog still come from the draw's own material m.
    StandardMaterial3D magenta;
    if (sh_mat) {
        prog = custom_program(*sh_mat, billboard != 0);
        if (!prog) {
            // A shader that did not build: plain magenta, so it is seen and fixed.
            magenta.albedo_color = {1, 0, 1, 1};
            magenta.unshaded = true;
            std_mat = &magenta;
            sh_mat = nullptr;
        }
    }
    Texture* albedo_tex = nullptr;
    if (std_mat) {
        albedo_tex = d.albedo_override ? d.albedo_override : std_mat->albedo_texture().get();
        const bool emission_tex = std_mat->emission_enabled && std_mat->emission_texture();
        uint32_t v = 0;
        if (albedo_tex) {
            v |= kAlbedoTexture;
            // Bound now: whether the picture went up as palette indices picks
            // the program. A picture that is its own emission texture is bound
            // as colours (both units read the same GL texture).
            const bool shared = emission_tex && std_mat->emission_texture().get() == albedo_tex;
            glActiveTexture(GL_TEXTURE0);
            if (shared)
                r2d.bind_texture(albedo_tex);
            else if (r2d.bind_texture_indexed(albedo_tex, 0, kPaletteUnit))
                v |= kAlbedoPalette;
        } else {
            // No picture: the textured program over the 2D renderer's white
            // texel, which reads exactly 1.0 in every channel, so the colour
            // is the material's to the bit. A flight then links neither plain
            // program (each about 1.3 MB of a software driver's data), and
            // the look-up of one texel costs no measurable frame time.
            v |= kAlbedoTexture;
            glActiveTexture(GL_TEXTURE0);
            r2d.bind_texture(nullptr);
        }
        if (emission_tex) v |= kEmissionTexture;
        if (std_mat->unshaded) v |= kUnshaded;
        if (m->transparency == Transparency::AlphaScissor) v |= kAlphaScissor;
        // Every built-in program can billboard (switched by u_billboard), so
        // billboarded and plain draws share one.
        v |= kBillboard;
        prog = standard_program(v);
        // A variant that did not build was stored as failed, so its draws are skipped without
        // another attempt.
        if (!prog) return;
        prog->used = true;
    }
    glUseProgram(prog->id);
    set_view_uniforms(*prog, cam, vp);
    glUniformMatrix4fv(prog->model, 1, GL_FALSE, glm::value_ptr(d.model));
    glUniform3fv(prog->mesh_scale, 1, glm::value_ptr(d.mesh_scale));
    glUniform1i(prog->billboard, billboard);
    if (std_mat) {
        const StandardMaterial3D& s = *std_mat;
        // Tells the shader which pass it is in, since the same program serves both.
        glUniform1i(prog->opaque, blended_pass ? 0 : 1);
        glUniform1f(prog->fog_on, env && env->fog_enabled && !m->disable_fog ? 1.0f : 0.0f);
        glUniform1f(prog->alpha_scissor, m->alpha_scissor_threshold);
        glUniform2fv(prog->uv_scale, 1, glm::value_ptr(s.uv_scale));
        glUniform2fv(prog->uv_offset, 1, glm::value_ptr(s.uv_offset));
        glUniform4fv(prog->albedo, 1, glm::value_ptr(s.albedo_color));
        // Multiplied here, so the shader needs no switch for emission: black adds nothing.
        const glm::vec3 em = s.emission_enabled ? glm::vec3(s.emission) * s.emission_energy : glm::vec3(0.0f);
        glUniform3fv(prog->emission, 1, glm::value_ptr(em));
        glUniform1f(prog->emission_texture_energy, s.emission_energy);
        // Passes on which faces are visible: 0 for front only, 1 for back only, 2 for both.
        glUniform1i(prog->light_side, m->cull_mode == CullMode::Back    ? 0
                                      : m->cull_mode == CullMode::Front ? 1
                                                                        : 2);
        if (s.emission_enabled && s.emission_texture()) {
            glActiveTexture(GL_TEXTURE1);
            r2d.bind_texture(s.emission_texture().get());
        }
    } else if (sh_mat) {
        // Neutral values. Uniforms keep their last value, so they are set rather than assumed.
        glUniform2f(prog->uv_scale, 1, 1);
        glUniform2f(prog->uv_offset, 0, 0);
        int unit = 0;
        for (const auto& [name, u] : sh_mat->uniforms()) {
            const int loc = prog->location(name);
            // The driver drops uniforms that the shader never uses, so a missing name is normal
            // and not an error.
            if (loc < 0) continue;
            if (const float* f = std::get_if<float>(&u))
                glUniform1f(loc, *f);
            else if (const auto* v2 = std::get_if<glm::vec2>(&u))
                glUniform2fv(loc, 1, glm::value_ptr(*v2));
            else if (const auto* v3 = std::get_if<glm::vec3>(&u))
                glUniform3fv(loc, 1, glm::value_ptr(*v3));
            else if (const auto* v4 = std::get_if<glm::vec4>(&u))
                glUniform4fv(loc, 1, glm::value_ptr(*v4));
            else if (const auto* t = std::get_if<TexturePtr>(&u); t && unit < 8) {
                // Textures take units 0 to 7 in the order the uniforms are listed. Names the
                // shader doesn't use were skipped above and take no unit; from the ninth texture
                // on they are not bound.
                glActiveTexture(GL_TEXTURE0 + unit);
                r2d.bind_texture(t->get());
                glUniform1i(loc, unit);
                ++unit;
            }
        }
    }
    // Leaves unit 0 active, whichever branch ran and however many units it went through.
    glActiveTexture(GL_TEXTURE0);

    switch (m->cull_mode) {
        case CullMode::Back:
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            break;
        case CullMode::Front:
            glEnable(GL_CULL_FACE);
            glCullFace(GL_FRONT);
            break;
        case CullMode::Disabled:
            glDisable(GL_CULL_FACE);
            break;
    }
    // With the depth test off GL does not write depth either, so such a draw in the opaque pass
    // leaves no depth behind for later ones.
    if (m->no_depth_test || d.no_depth_override)
        glDisable(GL_DEPTH_TEST);
    else
        glEnable(GL_DEPTH_TEST);

    glBindVertexArray(d.mesh->vao);
    // The instance buffer has to be bound before the pointer calls, as each call records the
    // buffer bound at that time into the mesh's vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, d.list_buffer ? d.list_buffer : stream);
    // The offset goes into the attribute pointers instead of a base instance in the draw call.
    // That is why the pointers are set again for each draw, even when the mesh is the same.
    const size_t base = d.list_buffer ? 0 : d.first_instance * sizeof(Instance3D);
    const auto stride = static_cast<GLsizei>(sizeof(Instance3D));
    // Attributes 4, 5 and 6 take the three rows of the instance's transform, 16 bytes apart;
    // attribute 7 takes its colour.
    for (GLuint a = 0; a < 3; ++a)
        glVertexAttribPointer(
            4 + a, 4, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<void*>(base + offsetof(Instance3D, rows) + a * 4 * sizeof(float)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(Instance3D, color)));
    gl3d::draw_indexed(*d.mesh, d.first_index, d.index_count, d.instance_count);
    ++current.draw_calls;
    current.vertices += d.vertices;
}

void GLRenderer3D::Impl::draw_sky(const Camera3D& cam) {
    const Environment& e = *env;
    // Going through a 3x3 matrix drops the camera's position, so the sky turns with the view but
    // never comes nearer.
    glm::mat4 rot_view = glm::mat4(glm::mat3(cam.view_matrix()));
    const glm::mat4 inv = glm::inverse(cam.projection_matrix() * rot_view);
    // A missing or empty picture falls back to the gradient.
    const int kind = e.sky_texture && !e.sky_texture->empty() ? 1 : 0;
    SkyProgram* program = sky_program(kind);
    if (!program) return;
    program->used = true;
    const SkyProgram& sp = *program;
    glUseProgram(sp.id);
    glUniformMatrix4fv(sp.inverse, 1, GL_FALSE, glm::value_ptr(inv));
    glUniform3fv(sp.top, 1, glm::value_ptr(glm::vec3(e.sky_top_color)));
    glUniform3fv(sp.horizon, 1, glm::value_ptr(glm::vec3(e.sky_horizon_color)));
    glUniform3fv(sp.ground_h, 1, glm::value_ptr(glm::vec3(e.ground_horizon_color)));
    glUniform3fv(sp.ground_b, 1, glm::value_ptr(glm::vec3(e.ground_bottom_color)));
    glUniform1f(sp.curve, e.sky_curve);
    glUniform3fv(sp.fog_color, 1, glm::value_ptr(glm::vec3(e.fog_color)));
    glUniform1f(sp.fog, e.fog_enabled ? std::clamp(e.fog_sky_affect, 0.0f, 1.0f) : 0.0f);
    if (kind == 1) {
        glUniform1i(sp.texture, 0);
        glActiveTexture(GL_TEXTURE0);
        r2d.bind_texture(e.sky_texture.get());
    }
    // After the opaque pass, on the far plane: only pixels nothing covers are shaded.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The sky leaves the depth buffer as the opaque pass made it, and the blended pass is tested
    // against that.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(empty_vao);
    // One triangle made by the vertex shader without any vertex data.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    ++current.draw_calls;
    current.vertices += 3;
}

// Draws one view into the framebuffer that is bound by the caller. It gathers the tree, groups and
// sorts, uploads the instances once and then runs opaque, sky and blended in that order.
// Everything a view needs is reset at the top, as the fields are shared by all views.
void GLRenderer3D::Impl::render(Node* view_root, Camera3D& cam, glm::ivec2 size, bool transparent_bg) {
    // A size of zero would make the aspect ratio below divide by zero.
    size = glm::max(size, glm::ivec2(1));
    cam.set_aspect(static_cast<float>(size.x) / static_cast<float>(size.y));
    // Makes each program take up the new camera and light on its next use.
    ++view_serial;
    ++current.views;
    camera = &cam;
    const glm::mat4 vp = cam.projection_matrix() * cam.view_matrix();
    frustum = Frustum::from_matrix(vp);
    const Transform3D eye_t = cam.eye_transform();
    eye = eye_t.origin;
    forward = -eye_t.basis[2];
    cull_mask = cam.cull_mask;
    // Cleared for each view: gather() only fills them when they are null, and a value from the
    // view before might belong to another tree or to a deleted node.
    light = nullptr;
    light_dir = {0, -1, 0};
    env = nullptr;
    opaque_copies.clear();
    opaque.clear();
    blended.clear();
    instances.clear();
    keep_alive.clear();

    gather(view_root, Transform3D{});
    // Has to run after the whole tree is gathered and before the upload, since it appends its
    // instances to the same stream.
    group_opaque();
    std::sort(opaque.begin(), opaque.end(), [](const Draw& a, const Draw& b) { return a.depth < b.depth; });
    // Priority goes before distance: priority 1 at depth 50 is drawn after priority 0 at depth 5,
    // and so on top of it. Within one priority, far things come first. The sort is stable so that
    // equal draws don't change places between frames.
    std::stable_sort(blended.begin(), blended.end(), [](const Draw& a, const Draw& b) {
        if (a.material->render_priority != b.material->render_priority)
            return a.material->render_priority < b.material->render_priority;
        return a.depth > b.depth;
    });

    glViewport(0, 0, size.x, size.y);
    // glClear() obeys the scissor box and the write masks, so these are reset first or parts of
    // the target would keep old contents.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glm::vec4 clear{0, 0, 0, 1};
    if (transparent_bg)
        clear = {0, 0, 0, 0};
    else if (env && env->background_mode == Environment::Background::Color)
        clear = env->background_color;
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    // Meshes that are white all over go up without a colour (GpuStore::mesh):
    // the shader reads this constant instead.
    glVertexAttrib4f(3, 1.0f, 1.0f, 1.0f, 1.0f);
    // All instance data of the view in one upload.
    glBindBuffer(GL_ARRAY_BUFFER, stream);
    // At least one instance, so the buffer always has storage even when the view is empty.
    const size_t bytes = std::max<size_t>(instances.size(), 1) * sizeof(Instance3D);
    if (bytes > stream_capacity) {
        // Doubling keeps reallocation rare. From 6400 bytes, a need of 7000 grows it to 12800,
        // while a need of 20000 is taken as it is.
        stream_capacity = std::max(bytes, stream_capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream_capacity), nullptr, GL_STREAM_DRAW);
    } else {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream_capacity), nullptr,
                     GL_STREAM_DRAW);  // orphan
    }
    if (!instances.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance3D)),
                        instances.data());

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Lets the sky pass on the far plane, where its depth equals the cleared value.
    glDepthFunc(GL_LEQUAL);
    for (const Draw& d : opaque) submit(d, cam, vp, false);
    // A transparent view leaves the sky out, since it would fill the pixels that are meant to stay
    // clear.
    if (!transparent_bg && env && env->background_mode == Environment::Background::Sky) draw_sky(cam);
    if (!blended.empty()) {
        glEnable(GL_BLEND);
        // Alpha is added up as coverage instead of being multiplied by itself. Over an empty
        // target a surface of alpha 0.5 leaves 0.5, and a second one 0.75, which is what a
        // transparent viewport's picture needs.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Blended surfaces are still hidden by opaque ones, but don't write depth, so they can't
        // hide each other.
        glDepthMask(GL_FALSE);
        for (const Draw& d : blended) submit(d, cam, vp, true);
        glDepthMask(GL_TRUE);
    }
    // Unbinding keeps later buffer or attribute calls from changing the last mesh's vertex array.
    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    keep_alive.clear();
}

// --- public ----------------------------------------------------------------------------------------------

GLRenderer3D::GLRenderer3D(GLRenderer& renderer2d) : impl_(std::make_unique<Impl>(renderer2d)) {}

// Deletes GL objects, so the context must still be current when the renderer is destroyed.
GLRenderer3D::~GLRenderer3D() { shutdown(); }

size_t GLRenderer3D::linked_programs() const {
    size_t n = 0;
    for (const auto& sp : impl_->sky) n += sp.id != 0;
    for (const auto& [v, p] : impl_->standard) n += p->id != 0;
    for (const auto& [k, p] : impl_->custom_programs) n += p->id != 0;
    return n;
}

size_t GLRenderer3D::mesh_index_bytes() const { return impl_->store.index_bytes(); }

bool GLRenderer3D::init() {
    // Calling it again is harmless, and after a failure it tries the whole setup anew.
    if (impl_->ready) return true;
    return impl_->init();
}

bool GLRenderer3D::ready() const { return impl_->ready; }

void GLRenderer3D::shutdown() {
    if (impl_->ready) impl_->shutdown();
}

// Clears the counters, which then add up over all views until end_frame().
void GLRenderer3D::begin_frame() { impl_->current = {}; }

void GLRenderer3D::end_frame() {
    impl_->last = impl_->current;
    // Clears out the store on every 120th frame instead of each one.
    if (++impl_->frames % 120 == 0) impl_->store.prune();
}

const Render3DStats& GLRenderer3D::last_frame() const { return impl_->last; }
const Render3DStats& GLRenderer3D::current_frame() const { return impl_->current; }

void GLRenderer3D::set_time(double seconds) {
    // now() includes the old offset, so that is removed first. If the clock then stands at 12.5
    // and 3 is asked for, the offset becomes -9.5, and time runs on from 3.
    impl_->time_offset = 0;
    impl_->time_offset = seconds - impl_->now();
}

// Unlike draw_tree() it neither picks a target nor restores one: it draws into the bound
// framebuffer and leaves the viewport set to size.
void GLRenderer3D::draw_view(Node* view_root, Camera3D& camera, glm::ivec2 size, bool transparent_bg) {
    if (!impl_->ready || !view_root) return;
    impl_->render(view_root, camera, size, transparent_bg);
}

TexturePtr GLRenderer3D::draw_tree(Node* root, glm::ivec2 window, float main_scale) {
    Impl& im = *impl_;
    if (!im.ready || !root) return nullptr;
    GLint prev_fbo = 0;
    GLint prev_viewport[4] = {0, 0, 0, 0};
    // Rendering changes both the framebuffer and the viewport, so the caller's are remembered here
    // and put back at the end.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prev_fbo);
    glGetIntegerv(GL_VIEWPORT, prev_viewport);

    // Inner SubViewports before the ones that hold them: reverse tree order.
    std::vector<SubViewport*> views;
    std::function<void(Node*)> find = [&](Node* n) {
        for (const auto& c : n->children()) {
            if (auto* vp = dynamic_cast<SubViewport*>(c.get())) views.push_back(vp);
            // Goes on inside SubViewports too, so nested ones are found after the one that holds
            // them, and the reversed walk below draws them before it.
            find(c.get());
        }
    };
    find(root);
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        SubViewport* vp = *it;
        // A viewport that isn't due, or has no camera or target, keeps the picture it had.
        if (!vp->wants_draw()) continue;
        Camera3D* cam = view_camera(vp);
        if (!cam) continue;
        const glm::ivec2 size = vp->effective_size(window);
        gl3d::Target* t = im.store.target(vp, vp->life_token(), vp->texture(), size, vp->nearest_filter,
                                          !vp->transparent_bg);
        if (!t) continue;
        glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
        im.render(vp, *cam, size, vp->transparent_bg);
        vp->note_drawn(size);
        // Switched off only after a real draw, so a one-time view that had no camera yet is tried
        // again on the next call.
        if (vp->update_mode == SubViewport::UpdateMode::Once)
            vp->update_mode = SubViewport::UpdateMode::Disabled;
    }

    TexturePtr main;
    if (Camera3D* cam = view_camera(root)) {
        const glm::ivec2 size =
            glm::max(glm::ivec2(glm::round(glm::vec2(window) * main_scale)), glm::ivec2(1));
        if (gl3d::Target* t = im.store.target(this, im.main_token, im.main_picture, size, true, true)) {
            glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
            im.render(root, *cam, size, false);
            main = im.main_picture;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prev_fbo));
    glViewport(prev_viewport[0], prev_viewport[1], prev_viewport[2], prev_viewport[3]);
    // Null when the tree has no camera for the main view or its target could not be made; the
    // SubViewports have been drawn even then.
    return main;
}

}  // namespace orv
