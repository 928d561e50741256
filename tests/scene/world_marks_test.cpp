// The on-screen marks of the real flight worlds: every airport carries a
// place mark with its code and every radio beacon a marker, and neither
// shows through the terrain: seen from behind a hill they are hidden, seen
// over open ground they show.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <optional>
#include <vector>

#include "game/gplay/map/screen_markers.h"
#include "orv/handle.h"
#include "orv/physics/collision_shape_3d.h"
#include "orv/scene3d/camera3d.h"
#include "orv/ui/controls.h"
#include "world_fixture.h"

namespace {

using worldtest::WorldTree;

// The ground's height under a world point, read from the terrain's collision heightmap.
class GroundHeight {
public:
    explicit GroundHeight(const orv::CollisionShape3D& shape)
        : data_(shape.shape().heightmap), at_(shape.global_transform()) {}
    double operator()(double x, double z) const {
        const glm::vec3 local = at_.xform_inv(glm::vec3(x, 0, z));
        const double fi = local.x / data_.cell_size + (data_.width - 1) / 2.0;
        const double fj = local.z / data_.cell_size + (data_.depth - 1) / 2.0;
        const int i = static_cast<int>(std::floor(fi)), j = static_cast<int>(std::floor(fj));
        const double u = fi - i, v = fj - j;
        const double h = (1 - u) * (1 - v) * data_.at(i, j) + u * (1 - v) * data_.at(i + 1, j) +
                         (1 - u) * v * data_.at(i, j + 1) + u * v * data_.at(i + 1, j + 1);
        return at_.xform(glm::vec3(local.x, h, local.z)).y;
    }

private:
    const orv::HeightmapData& data_;
    orv::Transform3D at_;
};

// How far the ground rises above the line from the eye to the point at its
// highest, over the line's middle part (negative: the line clears it).
double ground_over_line(const GroundHeight& ground, glm::dvec3 eye, glm::dvec3 point) {
    double worst = -1e9;
    for (int k = 2; k <= 95; ++k) {
        const glm::dvec3 p = eye + (point - eye) * (k / 100.0);
        worst = std::max(worst, ground(p.x, p.z) - p.y);
    }
    return worst;
}

struct View {
    glm::vec3 eye;
    bool blocked;
};

// Eyes round a point, 30 units over the ground, where a hill clearly stands
// in the way and where the line clearly runs over open ground.
std::pair<std::optional<View>, std::optional<View>> views_of(const GroundHeight& ground, glm::vec3 point) {
    std::optional<View> blocked, clear;
    for (double r : {2000.0, 3500.0, 5000.0, 7000.0})
        for (int a = 0; a < 72; ++a) {
            const double ang = a * M_PI / 36.0;
            const double x = point.x + r * std::sin(ang), z = point.z + r * std::cos(ang);
            const glm::dvec3 eye(x, std::max(ground(x, z), 0.0) + 30.0, z);
            const double over = ground_over_line(ground, eye, point);
            if (over > 60 && !blocked) blocked = View{glm::vec3(eye), true};
            if (over < -40 && !clear) clear = View{glm::vec3(eye), false};
        }
    return {blocked, clear};
}

class WorldMarks : public WorldTree, public ::testing::WithParamInterface<std::string> {
protected:
    orv::Node* open_world() {
        gm->freeFlightMode = true;  // every airport keeps its mark
        orv::Node* w = open(GetParam());
        if (!w) return nullptr;
        auto made = std::make_unique<orv::Camera3D>();
        made->set_name("TestEye");
        made->far = 9000.0f;
        cam = static_cast<orv::Camera3D*>(w->add_child(std::move(made)));
        cam->make_current();
        return w;
    }
    void look_from(glm::vec3 eye, glm::vec3 at) {
        cam->set_global_position(eye);
        cam->look_at(at);
        cam->make_current();
        frames(3);
    }
    orv::Camera3D* cam = nullptr;
};

TEST_P(WorldMarks, AirportMarksNeverShowThroughTheTerrain) {
    orv::Node* w = open_world();
    ASSERT_NE(w, nullptr);
    auto* shape = w->get_node_as<orv::CollisionShape3D>("Terrain/StaticGround/Shape");
    ASSERT_NE(shape, nullptr);
    const GroundHeight ground(*shape);
    int marks = 0, hidden = 0, shown = 0;
    // The airports as the world opens; nodes that leave the world in the
    // frames run below (the fire mission outside a fire flight) skip none.
    std::vector<orv::Handle<orv::Node>> places;
    for (int i = 0; i < w->child_count(); ++i) places.push_back(w->child(i)->handle_as<orv::Node>());
    for (const orv::Handle<orv::Node>& h : places) {
        orv::Node* place = h.get();
        if (!place) continue;
        auto* mark = dynamic_cast<orvanta::MarkOn3D*>(place->find_child("MarkOn3D"));
        if (!mark) continue;
        ++marks;
        SCOPED_TRACE(place->name());
        auto* label = dynamic_cast<orv::Label*>(mark->find_node("Code"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), place->name()) << "the mark names its airport";
        const auto [blocked, clear] = views_of(ground, mark->global_position());
        for (const std::optional<View>& v : {blocked, clear}) {
            if (!v) continue;
            look_from(v->eye, mark->global_position());
            ASSERT_TRUE(cam->is_on_screen(mark->global_position()));
            EXPECT_EQ(mark->sprite()->visible(), !v->blocked)
                << (v->blocked ? "seen through a hill" : "hidden over open ground") << " from " << v->eye.x
                << ", " << v->eye.y << ", " << v->eye.z;
            ++(v->blocked ? hidden : shown);
        }
    }
    EXPECT_GE(marks, 4);
    EXPECT_GT(shown, 0);
    // The mountain worlds have hills round their airports to hide behind.
    const bool hilly = GetParam() == "Scena_SEA" || GetParam() == "Scena_SS" || GetParam() == "Scena_BR" ||
                       GetParam() == "Scena3";
    if (hilly) {
        EXPECT_GT(hidden, 0) << "no view from behind a hill was found";
    }
}

TEST_P(WorldMarks, EveryBeaconCarriesItsMarker) {
    orv::Node* w = open_world();
    ASSERT_NE(w, nullptr);
    orv::Node* beacons = w->get_node("ADF");
    ASSERT_NE(beacons, nullptr);
    ASSERT_GT(beacons->child_count(), 0);
    for (int i = 0; i < beacons->child_count(); ++i) {
        orv::Node* beacon = beacons->child(i);
        SCOPED_TRACE(beacon->name());
        auto* marker = dynamic_cast<orvanta::SpriteFollow3DADF*>(beacon->find_child("ADFMark"));
        auto* probe = dynamic_cast<orvanta::OnScreenProbe*>(beacon->find_child("OnScreen"));
        ASSERT_NE(marker, nullptr);
        ASSERT_NE(probe, nullptr);
        ASSERT_NE(marker->texture(), nullptr);
        const glm::vec3 p = probe->global_position();
        look_from(p + glm::vec3(0, 200, 1500), p);
        EXPECT_TRUE(marker->visible()) << "seen from the air";
        EXPECT_LT(glm::length(marker->global_position() - cam->project(p)), 0.5f) << "over its beacon";
        look_from(p + glm::vec3(0, 200, 1500), p + glm::vec3(0, 0, 3000));
        EXPECT_FALSE(marker->visible()) << "behind the eye";
    }
}

INSTANTIATE_TEST_SUITE_P(Worlds, WorldMarks,
                         ::testing::Values("Scena_SEA", "Scena_SS", "Scena_BR", "ScenaTraining", "Scena",
                                           "Scena2", "Scena3"),
                         [](const auto& info) { return info.param; });

}  // namespace
