/*
 * Collects mission points through add_point and turns them into HUD dots in stages driven by
 * _process: wait after the first point, make the dots once, pause briefly, then reposition them
 * every frame. rdPontos and dots_ are parallel by index, so neither may be reordered or have
 * entries erased on its own. Points, dots and the plane are held by handles and checked before
 * use, since those nodes can disappear during the flight.
 */
#include "game/plane/parts/Radar.h"

#include "game/data/game_manager.h"
#include "game/node_helpers.h"
#include "game/plane/model/water_rules.h"
#include "orv/os.h"
#include "orv/properties.h"
#include "orv/scene3d/node3d.h"
#include "orv/scene_file.h"
#include "orv/scene_tree.h"

namespace orvanta {

namespace {
constexpr float kDesignHeight = 1080.0f;

bool point_active(const orv::Node* n) {
    // Anything but a boolean true reads as inactive.
    const orv::Value v = n->get_property("ativo");
    return v.is_boolean() && v.get<bool>();
}
}  // namespace

Radar* Radar::of_scene(const orv::Node* anywhere) {
    if (!anywhere || !anywhere->tree()) return nullptr;
    orv::Node* scene = anywhere->tree()->current_scene();
    orv::Node* hud = scene ? scene->find_child("HUD") : nullptr;
    orv::Node* frame = hud ? hud->find_node("rdr") : nullptr;
    return frame ? dynamic_cast<Radar*>(frame->find_child("Radar")) : nullptr;
}

void Radar::add_point(orv::Node3D* point) {
    if (!point) return;
    for (const auto& h : rdPontos)
        if (h.get() == point) return;
    rdPontos.push_back(point->handle_as<orv::Node3D>());
}

void Radar::_ready() {
    Base::_ready();
    GameManager* g = gm(this);
    flight_type_ = g ? g->get_flightMode() : "";
    if (flight_type_ != "firefight" && flight_type_ != "follow") {
        queue_free();
        return;
    }
    orv::Node* scene = tree() ? tree()->current_scene() : nullptr;
    if (scene) world_ = handle_to<orv::Node3D>(scene->find_node("World"));
    orv::os().window_resized.connect(this, [this](int, int) { rescale_ = true; });
}

void Radar::_process(double delta) {
    if (rescale_) rescale();
    // The lookup repeats every frame until it succeeds, so the player may join the world after the
    // radar, or be replaced later.
    if (!plane_.valid() && world_.valid()) plane_ = handle_to<orv::Node3D>(world_->find_child("player"));
    if (!rdPontos.empty() && !dots_made_) {
        start_timer_ += delta;
        if (start_timer_ > kDotsAfter) make_dots();
    }
    if (!dots_made_) return;
    if (update_timer_ <= kFollowAfter) {
        update_timer_ += delta;
        return;
    }
    update_dots();
}

void Radar::rescale() {
    // The HUD is laid out in the 1080-unit design height, which the
    // renderer stretches to the window: the picture keeps its design scale.
    rescale_ = false;
    // The design height cancels out: 1080 * 2.1 / 1080 gives 2.1 on both axes at any window size.
    scale = glm::vec2(kDesignHeight * kPictureScale / kDesignHeight);
}

void Radar::make_dots() {
    dots_made_ = true;
    for (const auto& p : rdPontos) {
        orv::Node3D* point = p.get();
        auto dot = orv::instantiate_scene(kDotScene);
        auto* d = dynamic_cast<orv::Node2D*>(dot.get());
        if (!point || !d) {
            // An empty handle keeps the indices in step: if the second of three points is gone,
            // dots_ still gets three entries and the third dot belongs to the third point.
            dots_.emplace_back();
            continue;
        }
        d->set_name(point->name());
        // The handle is taken before the move, because dot no longer owns the node afterwards.
        dots_.push_back(d->handle_as<orv::Node2D>());
        add_child(std::move(dot));
    }
}

void Radar::update_dots() {
    orv::Node3D* plane = plane_.get();
    if (!plane) return;
    const orv::Transform3D frame = plane->global_transform();
    const bool follow = flight_type_ == "follow";
    // Points added late lie beyond dots_.size(): with 4 points and 3 dots, only the first 3 are
    // visited.
    for (size_t i = 0; i < rdPontos.size() && i < dots_.size(); ++i) {
        orv::Node3D* point = rdPontos[i].get();
        orv::Node2D* dot = dots_[i].get();
        if (!dot) continue;
        if (!point) {
            set_shown(dot, false);
            continue;
        }
        const RadarDot r =
            radar_dot(point_in_body_frame(frame, point->global_position()), point_active(point), follow);
        dot->position = r.position;
        set_shown(dot, r.shown);
        set_alpha(dot, r.alpha);
    }
}

const orv::PropertyTable<orv::Node>& Radar::properties() const {
    using P = orv::Props<Radar>;
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(),
        {
            P::read_only("points", [](const Radar& r) { return static_cast<int>(r.point_count()); }),
            P::read_only("dots_made", [](const Radar& r) { return r.dots_made(); }),
        });
    return table;
}

}  // namespace orvanta
