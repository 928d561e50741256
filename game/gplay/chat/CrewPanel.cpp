/*
 * Connects the two crew buttons and their keys to the chats found near the panel, and fills in
 * both portraits once at set-up. Buttons and keys end in the same private `open`, which sees to it
 * that a chat that can open replaces the other one.
 */
#include "game/gplay/chat/CrewPanel.h"

#include "game/data/crew_records.h"
#include "game/data/fleet.h"
#include "game/data/game_manager.h"
#include "game/gplay/scene/Scn_Scene.h"
#include "game/node_helpers.h"
#include "game/panels/portrait_view.h"
#include "game/text/screen_sound.h"
#include "orv/input.h"
#include "orv/log.h"
#include "orv/scene_tree.h"

namespace orvanta {

namespace {

// The nearest node of that name among the descendants of the panel's ancestors.
orv::Node* nearest(orv::Node* from, std::string_view name) {
    // Starts at the parent and widens one ancestor at a time, so a chat in the same HUD layer is
    // found before one of the same name further out.
    for (orv::Node* up = from->parent(); up; up = up->parent())
        if (orv::Node* n = up->find_node(name)) return n;
    return nullptr;
}

}  // namespace

void CrewPanel::_ready() {
    copilot_ = handle_to<CrewChat>(nearest(this, "ChatCP"));
    stewardess_ = handle_to<CrewChat>(nearest(this, "ChatSTWDS"));
    if (!copilot_) orv::log_warn("crew panel: no co-pilot chat 'ChatCP' near it");
    if (!stewardess_) orv::log_warn("crew panel: no stewardess chat 'ChatSTWDS' near it");
    // Connected even when its chat was not found; `open` copes with a null chat.
    if (auto* b = dynamic_cast<orv::Button*>(find_node("CP_btn")))
        b->pressed.connect(this, [this] { open_copilot(); });
    if (auto* b = dynamic_cast<orv::Button*>(find_node("STWS_btn")))
        b->pressed.connect(this, [this] { open_stewardess(); });
    if (const GameManager* g = gm(this)) {
        const FleetView fleet(g->data);
        show_portrait(find_node("CPPortrait"),
                      portrait_of(RecordKind::Copilot, fleet.crew_record(g->arrayIDX, CrewPost::Copilot)));
        show_portrait(
            find_node("STWSPortrait"),
            portrait_of(RecordKind::Stewardess, fleet.crew_record(g->arrayIDX, CrewPost::Stewardess)));
    }
}

void CrewPanel::_process(double) {
    const orv::Input* in = tree() ? &tree()->input() : nullptr;
    if (!in || !is_visible_in_tree()) return;
    // A key opens a chat as its button would, while the flight offers that button.
    auto offered = [this](const char* name) {
        const auto* b = dynamic_cast<const orv::Button*>(find_node(name));
        return b && !b->disabled() && b->is_visible_in_tree();
    };
    // Both keys in one frame run both lines, so with both buttons offered the stewardess's chat
    // opens last and is the one left showing.
    if (in->is_action_just_pressed("chat_copilot") && offered("CP_btn")) open_copilot();
    if (in->is_action_just_pressed("chat_stewardess") && offered("STWS_btn")) open_stewardess();
}

void CrewPanel::open(CrewChat* chat, CrewChat* other) {
    if (auto* s = dynamic_cast<Scn_Scene*>(screen_root_of(this))) s->keySound();
    if (!chat) return;
    // Tested before the other chat is hidden, so a chat without a dialogue does not close the one
    // in use.
    if (!chat->can_open()) {
        chat->open();  // logs why it stays closed
        return;
    }
    // A plain hide, not close_dialogue: the chat opened next sets the UI mode and the focus
    // itself.
    if (other) other->hide();
    chat->open();
}

void CrewPanel::open_copilot() { open(copilot_.get(), stewardess_.get()); }
void CrewPanel::open_stewardess() { open(stewardess_.get(), copilot_.get()); }

}  // namespace orvanta
