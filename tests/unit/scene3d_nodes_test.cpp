// The 3D node classes as scene files give them: every class is made by its
// type name with its documented properties, multi-mesh copies and bounds,
// labels laid out from their font, and viewport sizes.
#include <gtest/gtest.h>

#include "orv/class_db.h"
#include "orv/content.h"
#include "orv/resource.h"
#include "orv/scene3d/camera3d.h"
#include "orv/scene3d/cpu_particles3d.h"
#include "orv/scene3d/label3d.h"
#include "orv/scene3d/light3d.h"
#include "orv/scene3d/sub_viewport.h"
#include "orv/scene3d/visual_instance3d.h"
#include "orv/scene3d/world_environment.h"
#include "orv/scene_file.h"
#include "test_support.h"

namespace {

using orv::Value;

// Tests that build nodes directly use this fixture as well as those that load scene text, because
// both rely on the engine state put in place by SetUp.
class Scene3DNodes : public ::testing::Test {
protected:
    // Runs before each test. The type names in a scene can only be turned into nodes once the
    // classes are registered, and clearing the resources keeps one test from seeing what another
    // has loaded.
    void SetUp() override {
        orv::register_engine_classes();
        orv::content().set_roots({dir.str()});
        orv::resources().clear();
    }
    // Parses the text, then instantiates it. The result is null when parsing fails, and the caller
    // owns the returned tree, so node pointers taken from it are good only while that root lives.
    std::unique_ptr<orv::Node> load(const std::string& text) {
        auto packed = orv::PackedScene::from_text(text, "test.scene.json");
        return packed ? packed->instantiate() : nullptr;
    }
    orvtest::TempDir dir;
};

// Shared by several tests, which depend on its numbers. The Trees entries cover each form a copy
// can take: three numbers are a position, a fourth is a turn about y in degrees, a fifth is a
// scale, and an object names its fields.
constexpr const char* kWorld = R"({"name": "Scena", "type": "Control", "children": [
  {"name": "ViewportContainer", "type": "SubViewportContainer", "props": {"full_rect": true, "stretch": true}, "children": [
    {"name": "Viewport", "type": "SubViewport", "props": {"size": [1344, 756], "filter": "nearest"}, "children": [
      {"name": "World", "type": "Node3D", "children": [
        {"name": "Env", "type": "WorldEnvironment", "props": {"fog_enabled": true, "fog_begin": 200, "fog_end": 6000}},
        {"name": "Sun", "type": "DirectionalLight3D", "props": {"rotation_degrees": [-90, 0, 0], "light_energy": 0.8, "light_color": "#fff0e0"}},
        {"name": "Camera", "type": "Camera3D", "props": {"current": true, "fov": 55, "far": 9000}},
        {"name": "Runway", "type": "MeshInstance3D", "props": {"position": [0, 0.1, 0], "layers": 2,
          "mesh": {"type": "BoxMesh", "size": [30, 0.2, 600]}, "material": {"albedo_color": "#333333"}}},
        {"name": "Trees", "type": "MultiMeshInstance3D", "props": {"mesh": {"type": "BoxMesh"},
          "instances": [[10, 0, 0], [20, 0, 0, 90], [30, 0, 0, 0, 2], {"position": [0, 0, -50], "scale": 4, "color": "#ff0000"}]}},
        {"name": "Smoke", "type": "CPUParticles3D", "props": {"amount": 20, "lifetime": 2, "one_shot": true,
          "color_ramp": ["#ffffff", "#00000000"], "emission_shape": "sphere", "emission_sphere_radius": 3}},
        {"name": "Tag", "type": "Label3D", "props": {"text": "SBGR", "pixel_size": 0.5, "billboard": "fixed_y"}}
      ]}
    ]}
  ]}
]})";

TEST_F(Scene3DNodes, AFlightSceneLayoutLoadsWithEveryPropertyInPlace) {
    // Must exist before the load, so that a complaint about an unknown type or property is caught.
    orvtest::LogCapture log;
    auto root = load(kWorld);
    ASSERT_NE(root, nullptr);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    auto* vp = root->get_node_as<orv::SubViewport>("ViewportContainer/Viewport");
    ASSERT_NE(vp, nullptr);
    EXPECT_EQ(vp->size(), glm::ivec2(1344, 756));
    auto* env = root->get_node_as<orv::WorldEnvironment>("ViewportContainer/Viewport/World/Env");
    ASSERT_NE(env, nullptr);
    EXPECT_TRUE(env->environment()->fog_enabled);
    EXPECT_FLOAT_EQ(env->environment()->fog_end, 6000);
    auto* sun = root->get_node_as<orv::DirectionalLight3D>("ViewportContainer/Viewport/World/Sun");
    // A turn of -90 degrees about x carries local -z, (0, 0, -1), to (0, -1, 0).
    EXPECT_NEAR(sun->direction().y, -1.0f, 1e-5f);  // pointed straight down
    EXPECT_FLOAT_EQ(sun->light_energy, 0.8f);
    auto* cam = root->get_node_as<orv::Camera3D>("ViewportContainer/Viewport/World/Camera");
    EXPECT_TRUE(cam->is_current());
    EXPECT_FLOAT_EQ(cam->fov, 55);
    auto* rwy = root->get_node_as<orv::MeshInstance3D>("ViewportContainer/Viewport/World/Runway");
    EXPECT_EQ(rwy->layers(), 2u);
    // Layers are bits counted from zero: the mask 2 is binary 10, so layer 1 is the one that is
    // set.
    EXPECT_TRUE(rwy->layer(1));
    // The property reads back as the description it was given, not as the mesh built from it.
    EXPECT_EQ(rwy->get_property("mesh"), Value::parse(R"({"type": "BoxMesh", "size": [30, 0.2, 600]})"));
    EXPECT_EQ(rwy->world_bounds().size.z, 600.0f);
    auto* smoke = root->get_node_as<orv::CPUParticles3D>("ViewportContainer/Viewport/World/Smoke");
    EXPECT_EQ(smoke->amount, 20);
    EXPECT_TRUE(smoke->one_shot);
    EXPECT_EQ(smoke->color_ramp.size(), 2u);
    EXPECT_EQ(smoke->emission_shape, orv::CPUParticles3D::Shape::Sphere);
    auto* tag = root->get_node_as<orv::Label3D>("ViewportContainer/Viewport/World/Tag");
    EXPECT_EQ(tag->billboard, orv::BillboardMode::FixedY);
}

TEST_F(Scene3DNodes, MultiMeshCopiesTakeEveryEntryFormAndBoundAllOfThem) {
    auto root = load(kWorld);
    auto* trees = root->get_node_as<orv::MultiMeshInstance3D>("ViewportContainer/Viewport/World/Trees");
    ASSERT_NE(trees, nullptr);
    ASSERT_EQ(trees->instance_count(), 4);
    EXPECT_EQ(trees->instance(0).transform.origin, glm::vec3(10, 0, 0));
    // basis[0] is the column holding the turned x axis: 90 degrees about y takes (1, 0, 0) to (0,
    // 0, -1).
    EXPECT_NEAR(trees->instance(1).transform.basis[0].z, -1.0f, 1e-6f);  // turned 90 degrees about y
    EXPECT_NEAR(trees->instance(2).transform.basis[1].y, 2.0f, 1e-6f);
    // A colour written with six hex digits gets full alpha.
    EXPECT_EQ(trees->instance(3).color, glm::vec4(1, 0, 0, 1));
    const orv::AABB b = trees->local_bounds();
    // The bounds include each copy's scale, not just its origin. The box has edge 1, so the copy
    // at z = -50 with scale 4 reaches -50 - 4 * 0.5 = -52, and the one at x = 30 with scale 2
    // reaches 30 + 2 * 0.5 = 31.
    EXPECT_NEAR(b.min().z, -52.0f, 1e-5f);
    EXPECT_NEAR(b.max().x, 31.0f, 1e-5f);
    // The version has to grow with a change to the copies, so a holder of derived data can tell
    // that it is stale.
    const uint64_t v = trees->version();
    trees->set_instance_transform(0, orv::Transform3D(glm::mat3(1.0f), {100, 0, 0}));
    EXPECT_GT(trees->version(), v);
    EXPECT_NEAR(trees->local_bounds().max().x, 100.5f, 1e-5f);
    ASSERT_TRUE(trees->set_property("visible_instance_count", 1));
    EXPECT_EQ(trees->drawn_instance_count(), 1);
    EXPECT_NEAR(trees->local_bounds().max().x, 100.5f, 1e-5f);
    EXPECT_NEAR(trees->local_bounds().min().x, 99.5f, 1e-5f);  // only the first copy counts now
}

TEST(MultiMeshCells, CopiesSpreadWideAreGroupedByPlaceEachOnceInTightBounds) {
    // Two towns 5 km apart and a lone farm: every copy lands in exactly one
    // cell, each cell's copies stand inside its bounds, and the cells keep
    // the towns apart, so a view of one town need not draw the other.
    std::vector<orv::MultiMeshInstance> copies;
    // Eight copies to a row, 20 apart: i = 59 gives column 3, row 7, so x = 60 and z = 140. The
    // integer division i / 8 picks the row and must happen before the multiplication by a float.
    for (int i = 0; i < 60; ++i)
        copies.push_back(
            {orv::Transform3D(glm::mat3(1.0f), {(i % 8) * 20.0f, 0, (i / 8) * 20.0f}), glm::vec4(1)});
    for (int i = 0; i < 60; ++i)
        copies.push_back(
            {orv::Transform3D(glm::mat3(2.0f), {5000 + (i % 8) * 20.0f, 5, 5000 + (i / 8) * 20.0f}),
             glm::vec4(1)});
    // The farm shares x = 0 with the first town, so only its z sets it apart.
    copies.push_back({orv::Transform3D(glm::mat3(1.0f), {0, 0, 5000}), glm::vec4(1)});
    // The box is given as a corner and a size, so it runs from -0.5 to 0.5 on each axis.
    const orv::AABB unit({-0.5f, -0.5f, -0.5f}, {1, 1, 1});
    const orv::MultiMeshCells g = orv::group_into_cells(copies, unit);
    ASSERT_GE(g.cells.size(), 3u);
    ASSERT_EQ(g.order.size(), copies.size());
    std::vector<int> seen(copies.size(), 0);
    // A cell is a run of count entries in g.order starting at first, and those entries are indices
    // into copies. The copies themselves stay where they are.
    for (const orv::MultiMeshCell& c : g.cells) {
        ASSERT_GT(c.count, 0);
        bool west = false, east = false;
        for (int j = c.first; j < c.first + c.count; ++j) {
            const int i = g.order[static_cast<size_t>(j)];
            ++seen[static_cast<size_t>(i)];
            // Takes the copy's whole box: one of scale 2 at x = 5000 covers 4999 to 5001, so cell
            // bounds made from origins alone would fail here.
            const orv::AABB b = unit.transformed(copies[static_cast<size_t>(i)].transform);
            EXPECT_TRUE(glm::all(glm::greaterThanEqual(b.min(), c.bounds.min() - 1e-3f)));
            EXPECT_TRUE(glm::all(glm::lessThanEqual(b.max(), c.bounds.max() + 1e-3f)));
            (copies[static_cast<size_t>(i)].transform.origin.x < 2500 ? west : east) = true;
        }
        EXPECT_FALSE(west && east) << "a cell spans both towns";
        // One town is at most 142 wide, while a cell holding both would be over 5000.
        EXPECT_LT(c.bounds.size.x, 2600.0f);
    }
    for (int n : seen) EXPECT_EQ(n, 1);
    // Too few copies to be worth cells, and a degenerate line of copies.
    copies.resize(20);
    // An empty cell list means that no grouping was made, not that there is nothing to draw.
    EXPECT_TRUE(orv::group_into_cells(copies, unit).cells.empty());
    // All the copies share one origin, so their spread is zero on each axis and grouping must
    // still end, with a single cell.
    std::vector<orv::MultiMeshInstance> line(100,
                                             {orv::Transform3D(glm::mat3(1.0f), {0, 0, 0}), glm::vec4(1)});
    const orv::MultiMeshCells one = orv::group_into_cells(line, unit);
    ASSERT_EQ(one.cells.size(), 1u);
    EXPECT_EQ(one.cells[0].count, 100);
}

TEST_F(Scene3DNodes, MultiMeshCellsFollowTheCopiesAndStepAsideForAPartialDraw) {
    orv::MultiMeshInstance3D mm;
    mm.set_mesh(orv::Mesh::box(glm::vec3(1.0f)));
    std::vector<orv::MultiMeshInstance> copies;
    for (int i = 0; i < 200; ++i)
        copies.push_back({orv::Transform3D(glm::mat3(1.0f), {i * 50.0f, 0, (i % 10) * 50.0f}), glm::vec4(1)});
    mm.set_instances(copies);
    // Reading the cells here, before a copy is moved, means that a result kept from this call
    // would show up as stale below.
    ASSERT_FALSE(mm.cells().cells.empty());
    float far_x = 0;
    for (const auto& c : mm.cells().cells) far_x = std::max(far_x, c.bounds.max().x);
    // The last copy stands at 199 * 50 = 9950 and its box adds half an edge, giving 9950.5.
    EXPECT_NEAR(far_x, 199 * 50.0f + 0.5f, 1e-3f);
    mm.set_instance_transform(0, orv::Transform3D(glm::mat3(1.0f), {20000, 0, 0}));
    far_x = 0;
    for (const auto& c : mm.cells().cells) far_x = std::max(far_x, c.bounds.max().x);
    EXPECT_NEAR(far_x, 20000.5f, 1e-3f);
    // Drawing only the first copies: no cells, the node is drawn as a whole.
    mm.set_visible_instance_count(10);
    // Cells reorder the copies by place, so the first ten in list order need not form one run of
    // that order.
    EXPECT_TRUE(mm.cells().cells.empty());
}

TEST_F(Scene3DNodes, LabelLaysOutItsTextAroundItsOrigin) {
    orv::Label3D label;
    label.set_text("AB");
    // A plain field set after the text: the pages and the size asked for below must still reflect
    // it.
    label.pixel_size = 0.1f;
    ASSERT_FALSE(label.pages().empty());
    const glm::vec2 size = label.world_size();
    EXPECT_GT(size.x, 0.0f);
    EXPECT_GT(size.y, 0.0f);
    // Centred: the quads straddle x = 0 and y = 0.
    float lo = 1e9f, hi = -1e9f, top = -1e9f, bottom = 1e9f;
    for (const auto& page : label.pages())
        for (const glm::vec3& p : page.mesh->data().positions) {
            lo = std::min(lo, p.x);
            hi = std::max(hi, p.x);
            top = std::max(top, p.y);
            bottom = std::min(bottom, p.y);
        }
    // The glyph quads need not be exactly symmetric, so the two edges may differ by a fifth of the
    // text's width.
    EXPECT_NEAR(lo, -hi, size.x * 0.2f);
    EXPECT_GT(top, 0.0f);
    EXPECT_LT(bottom, 0.0f);
    // Left-aligned text starts at the origin; an empty text draws nothing.
    label.horizontal_alignment = orv::Label3D::HAlign::Left;
    float left = 1e9f;
    for (const auto& page : label.pages())
        for (const glm::vec3& p : page.mesh->data().positions) left = std::min(left, p.x);
    // The slack of 0.01 is a tenth of a font pixel at a pixel size of 0.1.
    EXPECT_GE(left, -0.01f);
    label.set_text("");
    EXPECT_TRUE(label.pages().empty());
}

TEST_F(Scene3DNodes, ViewportSizeFollowsTheWindowUntilSet) {
    orv::SubViewport vp;
    EXPECT_EQ(vp.effective_size({1920, 1080}), glm::ivec2(1920, 1080));
    vp.set_scale(0.7f);
    // Without a size of its own the viewport scales the window: 1920 * 0.7 = 1344 and 1080 * 0.7 =
    // 756.
    EXPECT_EQ(vp.effective_size({1920, 1080}), glm::ivec2(1344, 756));
    vp.set_size({640, 360});
    // A set size is taken as it is; the scale of 0.7 still in force does not shrink it to 448 by
    // 252.
    EXPECT_EQ(vp.effective_size({1920, 1080}), glm::ivec2(640, 360));
    // In a stretching container: the container's size in window pixels.
    orv::SubViewportContainer box;
    box.set_size({960, 540});  // a quarter of the screen
    auto* inner = box.add<orv::SubViewport>("Preview");
    inner->set_scale(0.5f);
    // The container covers half of 1920 by 1080 each way, which is 640 by 360 in this window, and
    // the scale of 0.5 halves that to 320 by 180.
    EXPECT_EQ(inner->effective_size({1280, 720}), glm::ivec2(320, 180));
    box.stretch = false;
    // Without stretch the container's size no longer counts: the scale applies to the whole
    // window, 1280 * 0.5 = 640.
    EXPECT_EQ(inner->effective_size({1280, 720}), glm::ivec2(640, 360));
    // The texture object can be fetched before the first draw, so users can hold it while it is
    // still empty.
    EXPECT_TRUE(vp.texture()->is_external());
    EXPECT_TRUE(vp.texture()->empty());  // nothing drawn yet
    // A value of the wrong kind is refused and reported through the return value.
    EXPECT_FALSE(vp.set_property("size", "big"));
    EXPECT_TRUE(vp.set_property("update_mode", "disabled"));
    EXPECT_FALSE(vp.wants_draw());
}

TEST_F(Scene3DNodes, HiddenContainersStopTheirViewports) {
    auto root = load(kWorld);
    auto* c = root->get_node_as<orv::SubViewportContainer>("ViewportContainer");
    auto* vp = root->get_node_as<orv::SubViewport>("ViewportContainer/Viewport");
    // Checked first, so that the false below can only come from hiding the container.
    EXPECT_TRUE(vp->wants_draw());
    c->hide();
    // Nothing was set on the viewport itself: its answer depends on whether its parent is visible.
    EXPECT_FALSE(vp->wants_draw());
}

}  // namespace
