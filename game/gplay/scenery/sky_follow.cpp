/*
 * Keeps the sky round the plane in focus and turns the cloud layers. Each dome holds a handle to
 * its plane and that plane's node name; the handle is used while it is valid, and the name finds
 * the plane again when it is not. Both can be set through follow(), through the "player" property
 * or by a single lookup on the first physics tick. Following starts once kFollowAfter seconds of
 * ticks have passed. SunPivot stands apart and copies the sun's direction once.
 */
#include "game/gplay/scenery/sky_follow.h"

#include <cstring>
#include <iterator>

#include "game/data/game_manager.h"
#include "game/node_helpers.h"
#include "game/plane/parts/plane_parts_util.h"
#include "orv/properties.h"
#include "orv/scene3d/light3d.h"
#include "orv/scene_tree.h"

namespace orvanta {

namespace {

constexpr double kFollowAfter = 1.0;  // seconds: the flight scene places the plane first

orv::Node3D* world_player(const orv::Node* n) {
    orv::Node* world = parts::world_of(n);
    return world ? dynamic_cast<orv::Node3D*>(world->find_child("player")) : nullptr;
}

orv::Node3D* world_plane(const orv::Node* n, const std::string& name) {
    orv::Node* world = parts::world_of(n);
    // An empty name means that no plane is chosen, so the world is not searched.
    return world && !name.empty() ? dynamic_cast<orv::Node3D*>(world->find_child(name)) : nullptr;
}

// Picks a random value between half and one and a half times the given one: 2 gives something from
// 1 to 3. Without a game manager there is no random source and the value comes back unchanged.
double jitter(const orv::Node* n, double value) {
    GameManager* g = gm(n);
    if (!g) return value;
    return g->rng.randf_range(0.5 * value, 1.5 * value);
}

}  // namespace

// --- Dome --------------------------------------------------------------------------------

void Dome::follow(orv::Node3D* plane) {
    // The handle and the name change together. A null plane clears both, which leaves the tick
    // nothing to search for.
    player = handle_to<orv::Node3D>(plane);
    player_name = plane ? plane->name() : std::string();
}

// The plane a dome follows, by its node name in the world (the flight scene
// sets it for the plane in focus), and whether it has found it.
template <class D>
orv::Property<orv::Node> followed_plane_property() {
    return orv::Props<D>::make(
        "player", [](const D& d) { return orv::Value(d.player_name); },
        [](D& d, const orv::Value& v) {
            // A value of another type is refused and leaves the plane as it was.
            if (!v.is_string()) return false;
            d.player_name = v.get<std::string>();
            // The name is kept even when no such plane stands in the world yet; the handle is then
            // empty and the physics tick tries the name again.
            d.player = handle_to<orv::Node3D>(world_plane(&d, d.player_name));
            return true;
        });
}
template <class D>
orv::Property<orv::Node> following_property() {
    return orv::Props<D>::read_only("following", [](const D& d) { return d.player.valid(); });
}

const orv::PropertyTable<orv::Node>& Dome::properties() const {
    static const orv::PropertyTable<orv::Node> table(&Base::properties(), {
                                                                              followed_plane_property<Dome>(),
                                                                              following_property<Dome>(),
                                                                          });
    return table;
}

void Dome::_physics_process(double delta) {
    // The default plane is looked up only once, and only if nobody has chosen one before the first
    // tick.
    if (!looked_up) {
        looked_up = true;
        if (!player) follow(world_player(this));
    }
    time += delta;
    if (time < kFollowAfter) return;
    // Runs on each tick while the handle is empty, so a plane that is added late or replaced under
    // the same name is picked up.
    if (!player && !player_name.empty()) player = handle_to<orv::Node3D>(world_plane(this, player_name));
    if (orv::Node3D* p = player.get()) set_global_position(p->global_position());
}

// --- CloudsDome --------------------------------------------------------------------------

void CloudsDome::follow(orv::Node3D* plane) {
    player = handle_to<orv::Node3D>(plane);
    player_name = plane ? plane->name() : std::string();
}

const orv::PropertyTable<orv::Node>& CloudsDome::properties() const {
    using P = orv::Props<CloudsDome>;
    static const orv::PropertyTable<orv::Node> table(&Base::properties(),
                                                     {
                                                         P::field("mainSpeed", &CloudsDome::mainSpeed),
                                                         P::field("lowSpeed", &CloudsDome::lowSpeed),
                                                         P::field("upSpeed", &CloudsDome::upSpeed),
                                                         followed_plane_property<CloudsDome>(),
                                                         following_property<CloudsDome>(),
                                                     });
    return table;
}

// Gives each sky its own pace by scaling the three speeds once. The results overwrite the fields,
// so the properties report the scaled speeds from here on, and another run of _ready() would scale
// them again.
void CloudsDome::_ready() {
    Base::_ready();
    mainSpeed = jitter(this, mainSpeed);
    lowSpeed = jitter(this, lowSpeed);
    upSpeed = jitter(this, upSpeed);
}

namespace {
// The cloud layers under the dome, in the order they are turned.
constexpr const char* kCloudLayers[] = {"Main", "Low", "Low001", "Up1", "Up2", "Puffs"};
}  // namespace

// Looks up the layers and the terrain by name and keeps handles to them. The search is skipped
// while found_ reports no change, which makes it cheap enough to call twice in a tick. A layer
// that is not there leaves an empty handle and is passed over.
void CloudsDome::find_parts() {
    if (!found_.renew(*this)) return;
    for (size_t i = 0; i < std::size(kCloudLayers); ++i)
        layers_[i] = handle_to<orv::Node3D>(find_child(kCloudLayers[i]));
    terrain_ =
        parent() ? handle_to<orv::Node3D>(parent()->find_child("Terrain")) : orv::Handle<orv::Node3D>();
}

void CloudsDome::turn_layer(orv::Node3D& layer, size_t i, float radians) {
    // The same turn as rotate_y, with the turn's matrix kept while the angle
    // stays the same (a fixed tick and fixed speeds give one angle a layer).
    Turn& turn = turns_[i];
    // Compares the bits and not the values, so 0 and -0 count as different angles. The made flag
    // covers the first call, when no matrix has been worked out.
    if (!turn.made || std::memcmp(&turn.radians, &radians, sizeof radians) != 0) {
        turn.matrix = orv::basis_from_axis_angle({0.0f, 1.0f, 0.0f}, radians);
        turn.radians = radians;
        turn.made = true;
    }
    orv::Transform3D t = layer.transform();
    // The turn stands on the left, so the layer goes round its parent's vertical axis even when
    // the layer itself is tilted.
    t.basis = turn.matrix * t.basis;
    // A turn that leaves the basis as it was still counts as a move.
    if (t == layer.transform())
        layer.rotate_y(radians);
    else
        layer.set_transform(t);
}

// Turns the layers first, on every tick, so the clouds move even before there is a plane to
// follow. The dome's own position is set only after the delay and with a plane at hand.
void CloudsDome::_physics_process(double delta) {
    find_parts();
    // One speed for each name in kCloudLayers, in the same order: Low, Low001 and Puffs share
    // lowSpeed, Up1 and Up2 share upSpeed. A layer added there needs an entry here too. The speeds
    // are radians per second: 0.5 over a tick of 0.02 turns a layer by 0.01.
    const double speeds[] = {mainSpeed, lowSpeed, lowSpeed, upSpeed, upSpeed, lowSpeed};
    for (size_t i = 0; i < std::size(kCloudLayers); ++i)
        if (orv::Node3D* layer = layers_[i].get())
            turn_layer(*layer, i, static_cast<float>(speeds[i] * delta));
    if (!looked_up) {
        looked_up = true;
        if (!player) follow(world_player(this));
    }
    time += delta;
    if (time < kFollowAfter) return;
    if (!player && !player_name.empty()) player = handle_to<orv::Node3D>(world_plane(this, player_name));
    orv::Node3D* p = player.get();
    if (!p) return;
    const glm::vec3 at = p->global_position();
    // The dome's own height is the fallback when there is no terrain node.
    float y = global_position().y;
    // A change made above (the plane looked up by name) leaves the structure
    // as it was; the terrain is looked up again if it did change.
    find_parts();
    if (orv::Node3D* terrain = terrain_.get()) y = terrain->global_position().y;
    // Follows the plane across the ground only; climbing or diving does not lift the clouds.
    set_global_position({at.x, y, at.z});
}

// --- SunPivot ----------------------------------------------------------------------------

void SunPivot::_ready() {
    Base::_ready();
    // The sun is searched for from the node two levels up, so the pivot must sit at that depth for
    // its direction to be set.
    orv::Node* world = parent() ? parent()->parent() : nullptr;
    auto* sun = world ? world->find_of_type<orv::DirectionalLight3D>(false) : nullptr;
    if (!sun) return;
    orv::Transform3D t = global_transform();
    // Takes over the turn and scale only; the pivot stays where it stands. This happens once, so a
    // sun turned later is not followed.
    t.basis = sun->global_transform().basis;
    set_global_transform(t);
}

// Points both domes at the same plane. Either may be absent or of another type and is then
// skipped. A null plane is passed on and clears what they follow, though a dome that has not had
// its first tick will still look for "player".
void follow_with_sky(orv::Node* world, orv::Node3D* plane) {
    if (!world) return;
    if (auto* d = dynamic_cast<Dome*>(world->find_child("Dome"))) d->follow(plane);
    if (auto* c = dynamic_cast<CloudsDome*>(world->find_child("CloudsScene"))) c->follow(plane);
}

}  // namespace orvanta
