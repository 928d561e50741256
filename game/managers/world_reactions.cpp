// The world's share of the passengers' reactions (the bank watch, the
// arrival batch and the queue of speech bubbles).
#include <glm/trigonometric.hpp>

#include "game/data/game_manager.h"
#include "game/gplay/arrival/Chegada.h"
#include "game/gplay/arrival/flight_end.h"
#include "game/gplay/hud/react_char.h"
#include "game/managers/world.h"
#include "game/plane/model/flight_state.h"
#include "game/plane/parts/plane_parts_util.h"
#include "orv/log.h"
#include "orv/scene_file.h"

namespace orvanta {

namespace {

constexpr int kFlightScene = 2;        // currentSCN of a flight
constexpr float kBubbleStep = 112.0f;  // bubbles on screen at once sit one above the other

}  // namespace

void world::connect_arrival_area() {
    // Set before the lookups, so a world without a route, airport or arrival area is searched once
    // and not again in every tick.
    arrival_connected_ = true;
    const GameManager* gm = game_manager();
    const Route* route = gm ? gm->_dataRoutes.at(gm->route_selected) : nullptr;
    orv::Node* airport = route ? find_child(route->END) : nullptr;
    auto* area = airport ? airport->find_of_type<Chegada>(true) : nullptr;
    if (!area) return;
    area->body_entered.connect(this, [this](orv::Node* body) { arrival_reactions(body); });
}

void world::arrival_reactions(orv::Node* body) {
    GameManager* gm = game_manager();
    if (!gm || gm->freeFlightMode || !body) return;
    // Only the player's own plane brings the passengers in: AI traffic
    // rolling through the gate area is not our flight.
    orv::Node* own = player.get() ? player.get() : find_child("player");
    // With no player in the world `own` is null and cannot equal the non-null body, so the batch
    // is dropped.
    if (body != own || !parts::flight_state_of(body)) return;
    const auto moods =
        reactions::arrival_moods(gm->passagersCount, bank_watch.cabin_contentment,
                                 [this](double a, double b) { return rng().randf_range(a, b); });
    // Appended behind any complaints already waiting; reactions_step then takes them from the
    // queue over the following ticks.
    bubbles.pssg_array.insert(bubbles.pssg_array.end(), moods.begin(), moods.end());
}

void world::show_bubble(int mood) {
    orv::Node* holder = scene_node_named(this, kReactHolder);
    if (!holder) return;
    std::unique_ptr<orv::Node> node = orv::instantiate_scene(react_char::kScene);
    auto* bubble = dynamic_cast<react_char*>(node.get());
    if (!bubble) {
        orv::log_warn("world: no speech bubble scene " + std::string(react_char::kScene));
        return;
    }
    // The mood is set before add_child, so the bubble already has it when it enters the tree.
    bubble->content_Idx = mood;
    // Bubbles waiting for deletion are still children but no longer hold a slot. With 0, 1 or 2
    // live ones the new bubble gets y 0, -112 or -224; with 3 it starts again at 0.
    int live = 0;
    for (const auto& c : holder->children())
        if (!c->is_queued_for_deletion()) ++live;
    bubble->set_position({0.0f, -kBubbleStep * static_cast<float>(live % 3)});
    holder->add_child(std::move(node));
}

// Runs once per physics tick, after the tick that handles canfind has bound `player`.
void world::reactions_step(double delta) {
    const reactions::Draw draw = [this](double a, double b) { return rng().randf_range(a, b); };
    if (!reactions_started_) {
        reactions_started_ = true;
        bubbles.start(draw);
    }
    GameManager* gm = game_manager();
    if (!gm) return;
    // Waits for the bound plane; until then the connection is tried again next tick.
    if (!arrival_connected_ && player && !gm->freeFlightMode) connect_arrival_area();

    // Zero means no bubble is due. This comes before the flight checks below, so queued bubbles
    // still appear when those return early.
    if (int mood = bubbles.step(delta, !gm->pssgrs_array.empty(), draw)) show_bubble(mood);

    if (gm->currentSCN != kFlightScene || !planeInstantiated) return;
    // The name search is repeated only after the tree changed; otherwise the stored handle is
    // used.
    if (flying_found_.renew(*this)) {
        orv::Node* p = find_child("player");
        flying_ = p ? p->handle() : orv::Handle<orv::Node>();
    }
    const FlightState* s = parts::flight_state_of(flying_.get());
    if (!s) return;
    const double bank = glm::degrees(static_cast<double>(s->rotAngles.z));
    const bool route = !gm->freeFlightMode && !gm->trainingSession;
    // The queue has already been stepped in this tick, so the complaint can show in the next one
    // at the earliest.
    if (bank_watch.step(bank, delta, route, draw)) bubbles.pssg_array.push_back(reactions::kBad);
}

}  // namespace orvanta
