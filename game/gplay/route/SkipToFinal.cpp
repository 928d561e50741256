/*
 * Moves the player's plane to the destination's final approach on request, and draws that runway's
 * marker on phones. The skip button starts an animation, which calls back by method name to make
 * the move and to close the panel; the two flags declined and skipped decide whether the panel may
 * be offered again. The move writes the plane's pose and settings, sets finalLeg in GameManager
 * and sets canShow on the destination's RunwayMark. That marker's physics step then places its
 * sprite where the camera projects the marker's point.
 */
#include "game/gplay/route/SkipToFinal.h"

#include "game/data/game_manager.h"
#include "game/gplay/arrival/flight_end.h"
#include "game/gplay/hud/UIControl.h"
#include "game/gplay/route/rules/final_approach.h"
#include "game/gplay/scene/Scn_Scene.h"
#include "game/node_helpers.h"
#include "game/plane/parts/FS.h"
#include "game/plane/parts/plane_parts_util.h"
#include "orv/animation/animation_player.h"
#include "orv/input.h"
#include "orv/log.h"
#include "orv/properties.h"
#include "orv/scene3d/camera3d.h"
#include "orv/scene_tree.h"
#include "orv/ui/controls.h"
#include "orv/ui/range.h"

namespace orvanta {

namespace {

bool pad_connected_to(const orv::Node* n) { return n->input() && !n->input()->connected_pads().empty(); }

// Takes the focus off the panel's buttons by giving it to the node BtnNada; if there is none, the
// focus stays where it was.
void focus_nada(const orv::Node* n) {
    if (auto* sink = dynamic_cast<orv::Control*>(scene_node_named(n, "BtnNada"))) sink->grab_focus();
}

}  // namespace

// --- SkipToFinal -------------------------------------------------------------------------

void SkipToFinal::_ready() {
    if (auto* b = dynamic_cast<orv::Button*>(find_node("skip")))
        b->button_up.connect(this, [this] { skip_pressed(); });
    if (auto* b = dynamic_cast<orv::Button*>(find_node("continue")))
        b->button_up.connect(this, [this] { continue_pressed(); });
}

// Without a pad nothing is focused and usingUI keeps its value. With one, usingUI stays set until
// either button handler clears it.
void SkipToFinal::focus_onSkip() {
    if (!pad_connected_to(this)) return;
    if (auto* b = dynamic_cast<orv::Control*>(find_node("skip"))) b->grab_focus();
    if (GameManager* g = gm(this)) g->usingUI = true;
}

void SkipToFinal::skip_pressed() {
    if (declined || skipped) return;
    flight_key_sound(this);
    focus_nada(this);
    if (GameManager* g = gm(this)) g->usingUI = false;
    // Only the box is hidden here; the panel itself stays up until the animation's "close" call or
    // the fallback below hides it.
    set_shown(find_node("Box"), false);
    auto* anim = dynamic_cast<orv::AnimationPlayer*>(find_node("Anim"));
    if (anim && anim->has_animation(kAnimation)) {
        anim->play(kAnimation);
    } else {
        // Without its animation the panel still does what it offers.
        orv::log_warn("skip to final: no animation \"cruise\"; skipping at once");
        // The same two steps that call_animation_method runs for "skipToFinal" and "close".
        skipToFinal();
        hide();
    }
}

void SkipToFinal::continue_pressed() {
    flight_key_sound(this);
    focus_nada(this);
    if (GameManager* g = gm(this)) g->usingUI = false;
    // Hidden, not freed: the waypoint that offers the skip may still reach for it.
    declined = true;
    hide();
}

void SkipToFinal::skipToFinal() {
    GameManager* g = gm(this);
    // The skipped test keeps the plane from being moved a second time, whether the call comes from
    // the animation or from the fallback.
    if (!g || skipped) return;
    // 1. The pilot flies the approach.
    g->CoPilot_Mode = false;
    // 2-3. The destination's outer approach point and runway point.
    auto* scene = dynamic_cast<Scn_Scene*>(parts::screen_of(this));
    orv::Node3D* world = scene ? scene->world_node() : nullptr;
    const Route* route = g->_dataRoutes.at(g->route_selected);
    orv::Node* airport = world && route ? world->find_child(route->END) : nullptr;
    auto* wp3 = airport ? airport->get_node_as<orv::Node3D>("AI_RWY/landing/WP3") : nullptr;
    auto* wp0 = airport ? airport->get_node_as<orv::Node3D>("AI_RWY/landing/WP0") : nullptr;
    auto* plane = scene ? dynamic_cast<FS*>(scene->player_node()) : nullptr;
    if (!wp3 || !wp0 || !plane) {
        orv::log_warn("skip to final: no destination approach points or no plane; nothing moved");
        return;
    }
    // Set only after the plane and both points are found, so a failed lookup leaves the skip open
    // to another offer.
    skipped = true;
    // 4 and 6. On the extended approach line, nose along it, 10 degrees down;
    // the points are read in the world's own frame, which the floating origin moves whole.
    const orv::Transform3D to_world = world->global_transform().affine_inverse();
    // Read before set_transform below replaces the pose it comes from. The x axis alone stands for
    // the plane's scale.
    const float scale = orv::basis_scale(plane->transform().basis).x;
    const orv::Transform3D t = final_approach::placement(to_world.xform(wp3->global_position()),
                                                         to_world.xform(wp0->global_position()), scale);
    // The pose goes to the node and to the plane's own xform field, so that the two agree.
    plane->set_transform(t);
    plane->xform = t;
    // 5. Configured for the landing.
    plane->push = final_approach::kThrottle;
    // The slider is set along with push so that the HUD shows the same throttle the plane has.
    if (auto* ui = dynamic_cast<UIControl*>(top_node(this, "UIControl")))
        if (orv::HSlider* s = ui->push_slider.get()) s->set_value(final_approach::kThrottle);
    plane->currentFlap = final_approach::kFlaps;
    plane->speed = final_approach::kSpeed;
    // From here on the waypoint triggers return early: they still record currentWP, but give no
    // more instructions, flap steps or throttle changes.
    g->finalLeg = true;
    // 7. The co-pilot's call, made once.
    scene->_callMSSGcopilot("aproaching20");
    scene->canCall2 = false;
    // 8. The destination runway's marker may show.
    if (orv::Node* landing = wp0->parent())
        if (auto* mark = dynamic_cast<RunwayMark*>(landing->find_child("RunwayMark"))) mark->canShow = true;
    // 9.
    if (pad_connected_to(this)) {
        focus_nada(this);
        g->usingUI = false;
    }
}

// Entry point for the animation's method calls. The result tells the caller whether the name was
// recognised; the arguments are ignored.
bool SkipToFinal::call_animation_method(std::string_view method, const orv::Value& /*args*/) {
    if (method == "skipToFinal") {
        skipToFinal();
        return true;
    }
    if (method == "close") {
        hide();
        return true;
    }
    return false;
}

const orv::PropertyTable<orv::Node>& SkipToFinal::properties() const {
    using P = orv::Props<SkipToFinal>;
    // Built on the first call and shared by all instances, so it must not hold anything that
    // belongs to one panel.
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(), {
                                 P::field("declined", &SkipToFinal::declined),
                                 P::read_only("skipped", [](const SkipToFinal& s) { return s.skipped; }),
                             });
    return table;
}

// --- RunwayMark --------------------------------------------------------------------------

orv::CanvasItem* RunwayMark::sprite() const {
    // Takes the first match in child order, so a second 2D child placed ahead of the sprite would
    // be moved and hidden in its stead.
    for (const auto& c : children())
        if (auto* item = dynamic_cast<orv::CanvasItem*>(c.get())) return item;
    return nullptr;
}

// The physics step tests only the marker's own visible() to learn the state of both, so the sprite
// has to be switched together with it.
void RunwayMark::set_all_shown(bool on) {
    set_visible(on);
    if (orv::CanvasItem* s = sprite()) s->set_visible(on);
}

void RunwayMark::_ready() {
    // RunwayMark -> landing -> AI_RWY -> the airport.
    const orv::Node* a = parent();
    // Starts at landing and climbs two levels, to AI_RWY and then the airport. A shorter chain
    // ends in null and leaves the name empty.
    for (int i = 0; i < 2 && a; ++i) a = a->parent();
    airport = a ? a->name() : std::string();
    if (const GameManager* g = gm(this))
        if (const Route* r = g->_dataRoutes.at(g->route_selected)) destination = r->END;
    set_all_shown(false);
}

void RunwayMark::_physics_process(double delta) {
    const GameManager* g = gm(this);
    // Only phones draw the marker.
    if (!g || !g->mobile) return;
    // Both names are fixed in _ready, so only canShow can turn the right airport's marker on
    // during the flight. Hiding is done once, on the change.
    if (airport != destination || !canShow) {
        if (visible()) set_all_shown(false);
        return;
    }
    if (!visible()) set_all_shown(true);
    clock_ += delta;
    // The clock runs only while the marker may show, and is not reset. With ticks of 1/60 s the
    // first stops here at 0.017 and the second goes on at 0.033.
    if (clock_ <= kFirstLook) return;
    const orv::Camera3D* cam = current_camera_of(this);
    if (cam && seen_by(cam)) {
        place_on_screen(sprite(), cam->project(global_position()));
    } else {
        // Out of view, both end the tick hidden. The next tick shows them again before it repeats
        // the test, so the marker returns once the point is back in view.
        set_all_shown(false);
    }
}

const orv::PropertyTable<orv::Node>& RunwayMark::properties() const {
    using P = orv::Props<RunwayMark>;
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(), {
                                 P::field("canShow", &RunwayMark::canShow),
                                 P::read_only("airport", [](const RunwayMark& m) { return m.airport; }),
                             });
    return table;
}

}  // namespace orvanta
