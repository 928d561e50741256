/*
 * Runs the small scenery nodes that act during play: they read the world, the plane or the input,
 * ask the functions in scenery_rules for the answer and apply it to themselves or to the HUD. Some
 * work is paced by a timer that adds up delta and goes back to zero when it fires. The screenshot
 * panel acts on input events instead, and its mode member carries the pause state from one key
 * release to the next.
 */
#include "game/gplay/scenery/scenery_fx.h"

#include "game/node_helpers.h"
#include "game/plane/model/flight_state.h"
#include "game/plane/parts/plane_parts_util.h"
#include "orv/input.h"
#include "orv/input_event.h"
#include "orv/properties.h"
#include "orv/scene_tree.h"

namespace orvanta {

namespace {

// A point of a node in the world's own coordinates.
glm::vec3 in_world(const orv::Node* world, const orv::Node3D* n) {
    // When the world is not a 3D node it has no transform to undo, and the global position is used
    // as it is.
    const auto* w = dynamic_cast<const orv::Node3D*>(world);
    return w ? w->to_local(n->global_position()) : n->global_position();
}

}  // namespace

// --- zFight ------------------------------------------------------------------------------

const orv::PropertyTable<orv::Node>& zFight::properties() const {
    using P = orv::Props<zFight>;
    static const orv::PropertyTable<orv::Node> table(&Base::properties(),
                                                     {
                                                         P::field("up", &zFight::up),
                                                         P::field("levelFactor", &zFight::levelFactor),
                                                     });
    return table;
}

// Remembers the resting position and the marker's height in the parent's space, once. Without an
// altLevel marker the height stays 0, which makes every later offset 0 and leaves the layer at
// rest.
void zFight::_ready() {
    Base::_ready();
    start_position = position();
    orv::Node* world = parts::world_of(this);
    auto* marker = world ? dynamic_cast<orv::Node3D*>(world->find_child("altLevel")) : nullptr;
    auto* holder = dynamic_cast<orv::Node3D*>(parent());
    if (marker) altLevel = holder ? holder->to_local(marker->global_position()) : marker->global_position();
}

void zFight::_process(double delta) {
    orv::Node* world = parts::world_of(this);
    if (!world) return;
    // Until the player exists the layer is held at its resting place. The handle is kept after
    // that, so the search by name runs again only when it no longer leads to a node.
    if (!player_) {
        if (orv::Node* p = world->find_child("player")) player_ = p->handle();
        set_position(start_position);
        return;
    }
    timer += delta;
    // Moves the layer about six times a second at most, which also spares the two searches by name
    // below on the other frames.
    if (timer <= 0.15) return;
    timer = 0;
    auto* rig = dynamic_cast<orv::Node3D*>(world->find_child("orbit"));
    auto* sea = dynamic_cast<orv::Node3D*>(world->find_child("SeaLevel"));
    if (!rig || !sea) return;
    const double rig_y = in_world(world, rig).y;
    // At the ceiling or above, the layer keeps the last offset it was given and does not return to
    // rest.
    if (!scenery::terrain_follows(rig_y)) return;
    const double offset = scenery::terrain_offset(rig_y, in_world(world, sea).y, altLevel.y, levelFactor);
    // Starts from the resting position each time, so offsets never add up. With the rig 100 above
    // the sea, altLevel.y at 1 and levelFactor at 500, the layer moves by 2.46.
    glm::vec3 p = start_position;
    p.y += static_cast<float>(up ? offset : -offset);
    set_position(p);
}

// --- rainCone ----------------------------------------------------------------------------

const orv::PropertyTable<orv::Node>& rainCone::properties() const {
    using P = orv::Props<rainCone>;
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(), {
                                 P::read_only("tilt", [](const rainCone& c) { return c.tilt; }),
                             });
    return table;
}

void rainCone::_process(double /*delta*/) {
    // The carrier's own flight state comes first and the player's plane is the fallback. With
    // neither, the speed counts as 0 and the cone leans 20 degrees.
    const FlightState* s = parts::flight_state_of(parent());
    if (!s) s = parts::flight_state_of(parts::player_plane_of(this));
    tilt = scenery::rain_cone_tilt(s ? s->speed : 0.0);
    // Only the x angle is replaced; the other two stay as they were set.
    glm::vec3 r = rotation_degrees();
    r.x = static_cast<float>(tilt);
    set_rotation_degrees(r);
}

// --- blink -------------------------------------------------------------------------------

const orv::PropertyTable<orv::Node>& blink::properties() const {
    using P = orv::Props<blink>;
    static const orv::PropertyTable<orv::Node> table(&Base::properties(),
                                                     {
                                                         P::field("interval", &blink::interval),
                                                     });
    return table;
}

// Flips visibility each time the timer passes the interval, so a full on and off cycle takes two
// intervals and a little more, as the overshoot is dropped. It relies on physics ticks still
// coming while the node is hidden.
void blink::_physics_process(double delta) {
    timer += delta;
    if (timer <= interval) return;
    timer = 0;
    set_visible(!visible());
}

// --- UIFlicker ---------------------------------------------------------------------------

void UIFlicker::_process(double delta) {
    // The timer stands still while the item or something above it is hidden.
    if (!is_visible_in_tree()) return;
    timer += delta;
    if (timer <= 0.05) return;
    timer = 0;
    // Writes white with the new alpha, so a tint set on this item's modulate does not last.
    set_modulate({1.0f, 1.0f, 1.0f, static_cast<float>(scenery::flicker_next(modulate().a))});
}

// --- SShotPause --------------------------------------------------------------------------

void SShotPause::_ready() {
    Base::_ready();
    // It must hear the key again while the game is paused.
    set_pause_mode(orv::PauseMode::Process);
}

void SShotPause::_input(orv::InputEvent& e) {
    // Acts when the key comes up, so holding it down does not toggle the HUD again and again.
    if (!tree() || e.pressed || e.echo) return;
    if (tree()->input().event_is_action(e, "hideUI")) release();
}

void SShotPause::release() {
    orv::SceneTree* t = tree();
    orv::Node* screen = parts::screen_of(this);
    orv::Node* hud = screen ? screen->find_child("HUD") : nullptr;
    if (!t || !hud) return;
    // Both states are read before anything is changed, because the rule decides from the HUD as it
    // was when the key came up.
    const auto step = mode.release(is_shown(hud), t->paused());
    set_shown(hud, step.show_hud);
    set_shown(parent(), step.show_hud);
    // A pause that was there beforehand is left alone: set_paused is then false on hiding and
    // again on showing.
    if (step.set_paused) t->set_paused(step.paused);
}

}  // namespace orvanta
