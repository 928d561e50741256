// Meshes: every primitive is a closed, valid, outward-facing triangle list of
// the size its description gives; heightmaps sample their pictures and split
// into chunks that cover them; compound meshes merge their parts; bad
// descriptions are refused with a log line.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <glm/geometric.hpp>

#include "orv/content.h"
#include "orv/render/image.h"
#include "orv/resource.h"
#include "orv/scene3d/mesh.h"
#include "orv/value.h"
#include "test_support.h"

namespace {

using orv::AABB;
using orv::Mesh;
using orv::MeshData;
using orv::Value;

void expect_near_vec(glm::vec3 a, glm::vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Every triangle's winding agrees with its vertex normals (front faces are
// counter-clockwise), and for convex solids centred on the origin the faces
// point away from the centre.
void expect_outward(const MeshData& d, bool convex_about_origin) {
    ASSERT_EQ(d.normals.size(), d.positions.size());
    for (const glm::vec3& n : d.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-3f);
    size_t bad_winding = 0, inward = 0;
    for (size_t i = 0; i + 2 < d.indices.size(); i += 3) {
        const glm::vec3 a = d.positions[d.indices[i]], b = d.positions[d.indices[i + 1]],
                        c = d.positions[d.indices[i + 2]];
        const glm::vec3 face = glm::cross(b - a, c - a);
        if (glm::length(face) < 1e-9f) continue;  // degenerate (poles of a sphere)
        const glm::vec3 n =
            d.normals[d.indices[i]] + d.normals[d.indices[i + 1]] + d.normals[d.indices[i + 2]];
        if (glm::dot(face, n) <= 0) ++bad_winding;
        if (convex_about_origin && glm::dot(face, (a + b + c) / 3.0f) < -1e-6f) ++inward;
    }
    EXPECT_EQ(bad_winding, 0u);
    EXPECT_EQ(inward, 0u);
}

struct PrimitiveCase {
    const char* description;
    glm::vec3 min, max;
    bool convex;
    bool shares_base;
};

class Scene3DMeshPrimitive : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(Scene3DMeshPrimitive, HasTheDescribedBoundsAndFacesOutward) {
    const auto& c = GetParam();
    auto m = Mesh::from_value(Value::parse(c.description));
    ASSERT_NE(m, nullptr);
    std::string why;
    EXPECT_TRUE(m->data().validate(&why)) << why;
    EXPECT_GT(m->data().triangle_count(), 0u);
    expect_near_vec(m->bounds().min(), c.min, 1e-3f);
    expect_near_vec(m->bounds().max(), c.max, 1e-3f);
    expect_outward(m->data(), c.convex);
    EXPECT_EQ(m->description(), Value::parse(c.description));
    EXPECT_EQ(m->draw_base() != nullptr, c.shares_base);
    if (m->draw_base()) {
        // The shared unit mesh, scaled, is this mesh.
        const AABB b = m->draw_base()->bounds();
        expect_near_vec(b.min() * m->draw_base_scale(), c.min, 1e-3f);
        expect_near_vec(b.max() * m->draw_base_scale(), c.max, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scene3D, Scene3DMeshPrimitive,
    ::testing::Values(
        PrimitiveCase{R"({"type": "BoxMesh", "size": [2, 4, 6]})", {-1, -2, -3}, {1, 2, 3}, true, true},
        PrimitiveCase{R"({"type": "BoxMesh"})", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true, true},
        PrimitiveCase{
            R"({"type": "CylinderMesh", "top_radius": 1, "bottom_radius": 1, "height": 3, "radial_segments": 4})",
            {-1, -1.5f, -1},
            {1, 1.5f, 1},
            true,
            true},
        PrimitiveCase{
            R"({"type": "CylinderMesh", "top_radius": 0, "bottom_radius": 2, "height": 4, "radial_segments": 16})",
            {-2, -2, -2},
            {2, 2, 2},
            true,
            false},
        PrimitiveCase{
            R"({"type": "SphereMesh", "radius": 2, "height": 4})", {-2, -2, -2}, {2, 2, 2}, true, true},
        PrimitiveCase{
            R"({"type": "SphereMesh", "radius": 1, "height": 4})", {-1, -2, -1}, {1, 2, 1}, true, false},
        PrimitiveCase{R"({"type": "SphereMesh", "radius": 1, "height": 2, "is_hemisphere": true})",
                      {-1, 0, -1},
                      {1, 1, 1},
                      false,
                      true},
        PrimitiveCase{R"({"type": "CapsuleMesh", "radius": 0.5, "height": 3})",
                      {-0.5f, -1.5f, -0.5f},
                      {0.5f, 1.5f, 0.5f},
                      true,
                      false},
        PrimitiveCase{R"({"type": "PlaneMesh", "size": [10, 4], "subdivide_width": 3})",
                      {-5, 0, -2},
                      {5, 0, 2},
                      false,
                      true},
        PrimitiveCase{R"({"type": "QuadMesh", "size": [2, 1]})", {-1, -0.5f, 0}, {1, 0.5f, 0}, false, true}));

TEST(Scene3DMesh, PlaneAndQuadFaceTheirDocumentedSides) {
    auto plane = Mesh::plane({2, 2});
    for (const glm::vec3& n : plane->data().normals) expect_near_vec(n, {0, 1, 0});
    auto quad = Mesh::quad({2, 2});
    for (const glm::vec3& n : quad->data().normals) expect_near_vec(n, {0, 0, 1});
    expect_outward(plane->data(), false);
    expect_outward(quad->data(), false);
}

TEST(Scene3DMesh, BoxesOfAnySizeShareOneUnitBaseUntilTheirDataChanges) {
    auto a = Mesh::box({1, 2, 3}), b = Mesh::box({10, 1, 1});
    ASSERT_NE(a->draw_base(), nullptr);
    EXPECT_EQ(a->draw_base(), b->draw_base());
    EXPECT_EQ(b->draw_base_scale(), glm::vec3(10, 1, 1));
    EXPECT_NE(a->id(), b->id());
    const uint64_t v = a->version();
    a->set_data(b->data());
    EXPECT_EQ(a->draw_base(), nullptr);  // its own data now
    EXPECT_GT(a->version(), v);
}

TEST(Scene3DMesh, HeightmapSamplesHeightsAtTheCornersAndChunksCoverEveryTriangle) {
    orv::HeightMap hm;
    hm.columns = 65;
    hm.rows = 65;
    hm.heights.resize(65 * 65);
    for (int r = 0; r < 65; ++r)
        for (int c = 0; c < 65; ++c)
            hm.heights[r * 65 + c] = static_cast<float>(c) / 64.0f;  // a ramp along x
    auto m = Mesh::heightmap(hm, {640, 320}, 100.0f, -10.0f);
    const MeshData& d = m->data();
    ASSERT_GE(d.vertex_count(), 65u * 65u);                   // the grid, then the skirts' lower edges
    expect_near_vec(d.positions.front(), {-320, -10, -160});  // sample (0, 0): the (-x, -z) corner, height 0
    expect_near_vec(d.positions[65 * 65 - 1], {320, 90, 160});  // the far corner, height 1
    expect_near_vec(glm::vec3(m->bounds().min().x, 0, m->bounds().min().z), {-320, 0, -160});
    EXPECT_LT(m->bounds().min().y, -10.0f);  // the skirts reach below the lowest point
    expect_near_vec(m->bounds().max(), {320, 90, 160});
    // A ramp rising along +x tilts every normal towards -x.
    for (size_t k = 0; k < 65u * 65u; ++k) {
        const glm::vec3 n = d.normals[k];
        EXPECT_LT(n.x, 0);
        EXPECT_GT(n.y, 0);
        EXPECT_NEAR(n.z, 0, 1e-5f);
    }
    // The chunks' levels partition the index list: level by level, chunk
    // after chunk, so neighbours at one level are one range.
    const auto& chunks = m->chunks();
    ASSERT_EQ(chunks.size(), 16u);  // 64 x 64 quads in chunks of 16
    uint32_t next = 0;
    for (int level = 0; level < orv::MeshChunk::kMaxLevels; ++level)
        for (const auto& ch : chunks) {
            ASSERT_EQ(ch.level_count, orv::MeshChunk::kMaxLevels);
            const auto& lv = ch.levels[level];
            EXPECT_EQ(lv.first_index, next);
            next += lv.index_count;
            // 16 x 16 quads at level 0, 8 x 8 at 1, 4 x 4 at 2.
            const uint32_t side = 16u >> level;
            EXPECT_EQ(lv.surface_count, side * side * 6);
            EXPECT_EQ(lv.index_count - lv.surface_count, 4 * side * 6);  // one wall quad per border step
            const glm::vec3 centre = ch.bounds.center();
            for (uint32_t k = lv.first_index; k < lv.first_index + lv.index_count; k += 3) {
                const glm::vec3 a = d.positions[d.indices[k]], b = d.positions[d.indices[k + 1]],
                                c = d.positions[d.indices[k + 2]];
                for (const glm::vec3& p : {a, b, c}) EXPECT_TRUE(ch.bounds.expanded(p) == ch.bounds);
                const glm::vec3 face = glm::cross(b - a, c - a);
                if (k < lv.first_index + lv.surface_count) {
                    EXPECT_GT(face.y, 0.0f);  // the surface faces up
                } else {
                    // Skirts are vertical walls facing away from the chunk.
                    EXPECT_NEAR(face.y, 0.0f, 1e-3f * glm::length(face));
                    const glm::vec3 out = (a + b + c) / 3.0f - centre;
                    EXPECT_GT(glm::dot(glm::vec3(face.x, 0, face.z), glm::vec3(out.x, 0, out.z)), 0.0f);
                    EXPECT_LT(std::min({a.y, b.y, c.y}), ch.bounds.min().y + 1e-3f);
                }
            }
        }
    EXPECT_EQ(next, d.indices.size());
}

TEST(Scene3DMesh, AHeightmapDropsItsTrianglesOnceUploadedAndMakesTheSameOnesAgain) {
    orv::HeightMap hm;
    hm.columns = 40;
    hm.rows = 30;
    for (int i = 0; i < hm.columns * hm.rows; ++i) hm.heights.push_back(std::sin(i * 0.37f) * 0.5f + 0.5f);
    auto m = Mesh::heightmap(hm, {400, 300}, 50.0f, -5.0f);
    const MeshData before = m->data();
    const size_t vertices = m->vertex_count();
    const AABB bounds = m->bounds();
    const size_t chunks = m->chunks().size();
    const uint64_t version = m->version();
    ASSERT_GT(vertices, 0u);
    m->uploaded();
    EXPECT_TRUE(m->cpu_copy_dropped());
    // What the renderer reads without the triangles stays.
    EXPECT_EQ(m->vertex_count(), vertices);
    EXPECT_EQ(m->chunks().size(), chunks);
    EXPECT_EQ(m->version(), version);
    expect_near_vec(m->bounds().position, bounds.position, 0);
    expect_near_vec(m->bounds().size, bounds.size, 0);
    // Asked for later (collision built from it, another renderer): the same triangles.
    const MeshData& again = m->data();
    EXPECT_FALSE(m->cpu_copy_dropped());
    EXPECT_EQ(again.positions, before.positions);
    EXPECT_EQ(again.normals, before.normals);
    EXPECT_EQ(again.uvs, before.uvs);
    EXPECT_EQ(again.colors, before.colors);
    EXPECT_EQ(again.indices, before.indices);

    // Data set directly is kept; so are meshes that cannot be made again.
    m->uploaded();
    m->set_data(before);
    m->uploaded();
    EXPECT_FALSE(m->cpu_copy_dropped());
    EXPECT_EQ(m->data().positions, before.positions);
    auto box = Mesh::box();
    box->uploaded();
    EXPECT_FALSE(box->cpu_copy_dropped());
    EXPECT_EQ(box->data().vertex_count(), box->vertex_count());
}

void expect_same_data(const MeshData& a, const MeshData& b) {
    EXPECT_EQ(a.positions, b.positions);
    EXPECT_EQ(a.normals, b.normals);
    EXPECT_EQ(a.uvs, b.uvs);
    EXPECT_EQ(a.colors, b.colors);
    EXPECT_EQ(a.indices, b.indices);
}

// Described arrays and compounds, inline or from a mesh file, drop their
// triangles once uploaded and make the same ones again from what described
// them; primitives keep theirs (they share unit meshes).
TEST(Scene3DMesh, DescribedArraysAndCompoundsDropTheirTrianglesOnceUploadedAndMakeTheSameOnesAgain) {
    orvtest::TempDir dir;
    const char* compound = R"({"type": "CompoundMesh", "parts": [
        {"mesh": {"type": "CylinderMesh", "radial_segments": 7}, "position": [3, 0, 0], "color": "#ff8000"},
        {"mesh": "Meshes/fin", "rotation_degrees": [0, 90, 0], "scale": [2, 1, 1]},
        {"mesh": {"type": "SphereMesh"}, "scale": [-1, 1, 1], "color": [0, 0, 1, 0.5]}]})";
    dir.write("Meshes/fin.mesh.json", R"({"type": "ArrayMesh",
        "vertices": [0,0,0, 1,0,0, 0,1,0, 0,0,1], "indices": [0,1,2, 0,2,3], "colors": ["#ff0000", "#00ff00",
        "#0000ff", "#ffffff"]})");
    dir.write("Meshes/body.mesh.json", compound);
    orv::content().set_roots({dir.str()});
    orv::resources().clear();
    struct Case {
        const char* name;
        orv::MeshPtr mesh;
        bool drops;
    };
    const Case cases[] = {
        {"inline array", Mesh::from_value(Value::parse(R"({"type": "ArrayMesh",
            "vertices": [0,0,0, 1,0,0, 0,0,-1, 2,1,0], "uvs": [0,0, 1,0, 0,1, 1,1],
            "indices": [0,1,2, 1,3,2]})")),
         true},
        {"inline compound", Mesh::from_value(Value::parse(compound)), true},
        {"array file", Mesh::load("Meshes/fin"), true},
        {"compound file", Mesh::from_value(Value("Meshes/body")), true},
        {"box", Mesh::from_value(Value::parse(R"({"type": "BoxMesh", "size": [1, 2, 3]})")), false},
        {"sphere", Mesh::from_value(Value::parse(R"({"type": "SphereMesh"})")), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.mesh, nullptr);
        const MeshData before = c.mesh->data();
        const Value description = c.mesh->description();
        const size_t vertices = c.mesh->vertex_count();
        const AABB bounds = c.mesh->bounds();
        const uint64_t version = c.mesh->version();
        ASSERT_GT(vertices, 0u);
        c.mesh->uploaded();
        EXPECT_EQ(c.mesh->cpu_copy_dropped(), c.drops);
        EXPECT_EQ(c.mesh->vertex_count(), vertices);
        EXPECT_EQ(c.mesh->version(), version);
        expect_near_vec(c.mesh->bounds().position, bounds.position, 0);
        expect_near_vec(c.mesh->bounds().size, bounds.size, 0);
        expect_same_data(c.mesh->data(), before);
        EXPECT_FALSE(c.mesh->cpu_copy_dropped());
        EXPECT_EQ(c.mesh->description(), description);
        // Dropped and made again as often as it goes up.
        c.mesh->uploaded();
        expect_same_data(c.mesh->data(), before);
    }
    // A mesh file is read again when asked: the description is only its path.
    EXPECT_EQ(cases[3].mesh->description(), Value("Meshes/body"));
    expect_same_data(cases[3].mesh->data(), cases[1].mesh->data());

    // A new description keeps the triangles made from the old one for good.
    const orv::MeshPtr& array = cases[0].mesh;
    const MeshData before = array->data();
    array->set_description(Value::parse(R"({"type": "BoxMesh"})"));
    array->uploaded();
    EXPECT_FALSE(array->cpu_copy_dropped());
    expect_same_data(array->data(), before);
}

TEST(Scene3DMesh, HeightmapSubdivisionsResampleBilinearly) {
    orv::HeightMap hm;
    hm.columns = hm.rows = 2;
    hm.heights = {0, 1, 0, 1};
    auto m = Mesh::heightmap(hm, {2, 2}, 10.0f, 0.0f, {4, 4});
    ASSERT_GE(m->vertex_count(), 25u);
    // Vertex column 1 of 4 lies a quarter of the way: height 2.5.
    EXPECT_NEAR(m->data().positions[1].y, 2.5f, 1e-4f);
    EXPECT_NEAR(hm.sample(0.5f, 0.5f), 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(hm.at(-3, 7), 0.0f);  // clamped to the edge
}

TEST(Scene3DMesh, HeightmapFromAPictureUsesItsGreyLevels) {
    orvtest::TempDir dir;
    orv::Image img(3, 2, orv::Rgba8(0, 0, 0, 255));
    img.set_pixel(2, 1, orv::Rgba8(255, 255, 255, 255));
    img.set_pixel(1, 0, orv::Rgba8(51, 51, 51, 255));
    ASSERT_TRUE(img.save_png((dir / "terrain.png").string()));
    orv::content().set_roots({dir.str()});
    auto m = Mesh::from_value(Value::parse(R"({"type": "HeightMapMesh", "image": "terrain.png",
        "size": [20, 10], "height_scale": 50})"));
    ASSERT_NE(m, nullptr);
    ASSERT_GE(m->vertex_count(), 6u);
    EXPECT_NEAR(m->data().positions[1].y, 10.0f, 0.01f);  // 51 / 255 * 50
    expect_near_vec(m->data().positions[5], {10, 50, 5}, 0.01f);
    EXPECT_NEAR(m->data().positions[0].y, 0.0f, 1e-6f);
}

TEST(Scene3DMesh, CompoundMeshMergesPartsWithTheirPlacesAndColours) {
    auto m = Mesh::from_value(Value::parse(R"({"type": "CompoundMesh", "parts": [
        {"mesh": {"type": "BoxMesh"}, "position": [10, 0, 0], "color": "#ff0000"},
        {"mesh": {"type": "BoxMesh", "size": [2, 2, 2]}, "scale": [-1, 1, 1], "color": "#0000ff"}]})"));
    ASSERT_NE(m, nullptr);
    const MeshData& d = m->data();
    ASSERT_EQ(d.vertex_count(), 48u);
    expect_near_vec(m->bounds().min(), {-1, -1, -1});
    expect_near_vec(m->bounds().max(), {10.5f, 1, 1});
    EXPECT_EQ(d.colors[0], glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(d.colors[47], glm::vec4(0, 0, 1, 1));
    // The mirrored part keeps facing outwards.
    expect_outward(d, false);
    for (size_t i = 36; i < d.indices.size(); i += 3) {
        const glm::vec3 a = d.positions[d.indices[i]], b = d.positions[d.indices[i + 1]],
                        c = d.positions[d.indices[i + 2]];
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f), 0);
    }
}

TEST(Scene3DMesh, ArrayMeshFillsMissingNormalsAndRefusesBadIndices) {
    auto m = Mesh::from_value(Value::parse(R"({"type": "ArrayMesh",
        "vertices": [0,0,0, 1,0,0, 0,0,-1], "uvs": [0,0, 1,0, 0,1], "colors": ["#ffffff", [1,0,0], [0,1,0,0.5]]})"));
    ASSERT_NE(m, nullptr);
    for (const glm::vec3& n : m->data().normals) expect_near_vec(n, {0, 1, 0});
    EXPECT_EQ(m->data().colors[2], glm::vec4(0, 1, 0, 0.5f));

    orvtest::LogCapture log;
    EXPECT_EQ(Mesh::from_value(Value::parse(
                  R"({"type": "ArrayMesh", "vertices": [0,0,0, 1,0,0, 0,1,0], "indices": [0, 1, 3]})")),
              nullptr);
    EXPECT_TRUE(log.contains("out of range"));
}

TEST(Scene3DMesh, BadDescriptionsGiveNullAndOneLogLine) {
    orvtest::TempDir dir;
    orv::content().set_roots({dir.str()});
    orv::resources().clear();
    const char* bad[] = {R"({"size": [1, 1, 1]})", R"({"type": "TorusMesh"})", R"(42)", R"("Meshes/missing")",
                         R"({"type": "HeightMapMesh", "heights": [1, 2, 3], "columns": 3, "rows": 1})"};
    for (const char* b : bad) {
        orvtest::LogCapture log;
        EXPECT_EQ(Mesh::from_value(Value::parse(b)), nullptr) << b;
        EXPECT_GE(log.lines().size(), 1u) << b;
    }
}

// Descriptions asking for more than a mesh can hold (counts past any whole
// number, or past memory): each count is clamped to its limit, and the log
// names the file. The files are the mesh fuzz target's seeds.
TEST(Scene3DMesh, CountsPastTheLimitsAreClampedAndTheFileNamed) {
    struct Case {
        const char* file;
        std::shared_ptr<Mesh> expected;  // the same mesh built with the clamped counts; null: refused
    };
    orv::HeightMap two;
    two.columns = two.rows = 2;
    two.heights = {0, 1, 2, 3};
    const Case cases[] = {
        {"radial-segments-2e8", Mesh::cylinder(0.5f, 0.5f, 2.0f, Mesh::kMaxSegments, 1, true, true)},
        {"segments-past-int", Mesh::sphere(0.5f, 1.0f, Mesh::kMaxSegments, 0)},
        {"plane-subdivisions-huge",
         Mesh::plane({2, 2}, Mesh::kMaxPlaneSubdivisions, Mesh::kMaxPlaneSubdivisions)},
        {"heightmap-subdivisions-past-int",
         Mesh::heightmap(two, {1, 1}, 1, 0, {Mesh::kMaxHeightmapQuads, Mesh::kMaxHeightmapQuads})},
        // The columns cannot pass the number of heights, nor the rows go below 0: too few rows.
        {"heightmap-columns-past-int", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        orvtest::TempDir dir;
        std::ifstream in(std::string(ORV_SOURCE_DIR) + "/fuzz/corpus/mesh/" + c.file + ".mesh.json");
        ASSERT_TRUE(in.good());
        dir.write(std::string("Meshes/") + c.file + ".mesh.json",
                  std::string(std::istreambuf_iterator<char>(in), {}));
        orv::content().set_roots({dir.str()});
        orv::resources().clear();
        orvtest::LogCapture log;
        auto m = Mesh::load(std::string("Meshes/") + c.file);
        EXPECT_TRUE(log.contains((dir / "Meshes").string()));
        EXPECT_TRUE(log.contains("is out of range; using"));
        if (!c.expected) {
            EXPECT_EQ(m, nullptr);
            continue;
        }
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->vertex_count(), c.expected->vertex_count());
        EXPECT_EQ(m->data().indices.size(), c.expected->data().indices.size());
    }
}

TEST(Scene3DMesh, LargePicturesAndCompoundsStayWithinTheLimits) {
    // A heightmap picture larger than the limit is sampled down to it.
    orv::HeightMap big;
    big.columns = big.rows = Mesh::kMaxHeightmapQuads + 40;
    big.heights.assign(static_cast<size_t>(big.columns) * big.rows, 0.5f);
    orvtest::LogCapture log;
    auto h = Mesh::heightmap(big, {100, 100});
    const size_t side = Mesh::kMaxHeightmapQuads + 1;
    EXPECT_GE(h->vertex_count(), side * side);
    EXPECT_LT(h->vertex_count(), side * side * 2);
    EXPECT_TRUE(log.contains("is made with"));

    // A compound of many large parts stops adding parts at the vertex limit.
    Value parts = Value::array();
    const Value sphere = Value::parse(
        R"({"mesh": {"type": "SphereMesh", "height": 2, "radial_segments": 256, "rings": 256}})");
    for (int i = 0; i < 20; ++i) parts.push_back(sphere);
    auto m = Mesh::from_value(Value{{"type", "CompoundMesh"}, {"parts", parts}}, "many.mesh.json");
    ASSERT_NE(m, nullptr);
    EXPECT_LE(m->vertex_count(), Mesh::kMaxDescribedVertices);
    EXPECT_GT(m->vertex_count(), Mesh::kMaxDescribedVertices / 2);
    EXPECT_TRUE(log.contains("'many.mesh.json': CompoundMesh has more than"));
}

TEST(Scene3DMesh, MeshFilesAreCachedAndShared) {
    orvtest::TempDir dir;
    dir.write("Meshes/wing.mesh.json", R"({"type": "BoxMesh", "size": [8, 0.5, 2]})");
    orv::content().set_roots({dir.str()});
    orv::resources().clear();
    auto a = Mesh::from_value("Meshes/wing");
    auto b = Mesh::load("Meshes/wing");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->description(), Value("Meshes/wing"));
    expect_near_vec(a->bounds().size, {8, 0.5f, 2});
}

// A mesh built from data has no description until one is given; giving
// another replaces it.
TEST(Scene3DMesh, DescriptionIsNullUntilSetAndTheLastOneHolds) {
    Mesh m(MeshData{});
    EXPECT_TRUE(m.description().is_null());
    m.set_description(Value("Meshes/wing"));
    EXPECT_EQ(m.description(), Value("Meshes/wing"));
    const Value box = Value::parse(R"({"type": "BoxMesh", "size": [1, 2, 3]})");
    m.set_description(box);
    EXPECT_EQ(m.description(), box);
}

}  // namespace
