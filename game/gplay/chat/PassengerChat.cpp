/*
 * Alternates between two views of the entry `current`: the passenger's line with the "next"
 * button, and the player's two replies. `next` turns the line into replies, and `press_reply` goes
 * on to another line or closes the chat. As a screen of its own it draws a passenger and starts
 * during set-up; over a flight it stops after loading and waits for `open`. Which view is up is
 * not stored but read from whether btn1 is shown, so the setters that show and hide the buttons
 * also decide which keys work.
 */
#include "game/gplay/chat/PassengerChat.h"

#include "game/data/crew_generators.h"
#include "game/data/crew_records.h"
#include "game/data/game_manager.h"
#include "game/node_helpers.h"
#include "game/panels/passenger_view.h"
#include "game/panels/portrait_view.h"
#include "game/text/screen_sound.h"
#include "orv/content.h"
#include "orv/input.h"
#include "orv/log.h"
#include "orv/properties.h"
#include "orv/scene_tree.h"
#include "orv/translation.h"

namespace orvanta {

namespace {

// Takes any node, so the result of chat_node can be passed directly; null or a node that is no
// label is ignored.
void type_into(orv::Node* n, const std::string& text) {
    auto* label = dynamic_cast<orv::Label*>(n);
    if (!label) return;
    label->set_text(text);
    label->set_visible_characters(0);
}

std::string label_text(const orv::Node* n) {
    const auto* label = dynamic_cast<const orv::Label*>(n);
    return label ? label->text() : std::string();
}

void focus(orv::Node* n) {
    if (auto* c = dynamic_cast<orv::Control*>(n)) c->grab_focus();
}

}  // namespace

orv::Node* PassengerChat::chat_node(const char* name) const {
    // Null when the layout has no "Chat" or it is gone, so lookups through here yield null rather
    // than fail.
    orv::Node* chat = chat_.get();
    return chat ? chat->find_node(name) : nullptr;
}

void PassengerChat::_enter_tree() {
    // The career in memory is the one to talk in; the save is read only when there is none.
    open_career();
}

void PassengerChat::_ready() {
    // Has to come before the button lookups, which all go through this handle.
    chat_ = handle_to<orv::Node>(find_node("Chat"));
    if (auto* b = dynamic_cast<orv::Button*>(chat_node("btn1")))
        b->pressed.connect(this, [this] { press_reply(1); });
    if (auto* b = dynamic_cast<orv::Button*>(chat_node("btn2")))
        b->pressed.connect(this, [this] { press_reply(2); });
    if (auto* b = dynamic_cast<orv::Button*>(chat_node("btn3"))) b->pressed.connect(this, [this] { next(); });
    set_text(chat_node("btn3"), orv::tr("K_NEXT"));
    if (!load_dialogue()) {
        orvanta::hide(chat_.get());
        return;
    }
    // Over a flight the chat waits, hidden, for the notebook's button.
    if (over_flight()) return;
    if (GameManager* g = gm()) {
        passenger = draw_passenger(g->rng);
        // The drawn record joins the shared list, from which `open` picks.
        g->pssgrs_array.push_back(passenger);
    }
    set_SimpleMan(0);
}

// As a screen of its own the node is its own screen root; inside the HUD the root is another node.
bool PassengerChat::over_flight() const { return screen_root_of(this) != this; }

void PassengerChat::_process(double) {
    const orv::Input* in = tree() ? &tree()->input() : nullptr;
    // The panel is tested apart from the node itself, because outside a flight close_dialogue
    // hides only the panel and the keys must stop then too.
    if (!in || !can_open() || !is_visible_in_tree() || !is_shown(chat_.get())) return;
    handle_keys(*in);
}

void PassengerChat::handle_keys(const orv::Input& in) {
    // The pad's A is both "water" and the press of the focused button; only
    // the water key itself goes back to the first line.
    if (in.is_action_just_pressed("water") && !in.is_action_just_pressed("ui_accept")) {
        set_SimpleMan(0);
        return;
    }
    // One branch a frame: next() makes the replies visible, but a reply key pressed in that same
    // frame is not read against them.
    if (offering_replies()) {
        if (in.is_action_just_pressed("chat_reply1"))
            press_reply(1);
        else if (in.is_action_just_pressed("chat_reply2"))
            press_reply(2);
    } else if (in.is_action_just_pressed("chat_reply3")) {
        next();
    }
}

bool PassengerChat::open() {
    if (!can_open()) {
        orv::log_warn("passenger chat: no usable dialogue file '" + dialogue_path + "', not opened");
        return false;
    }
    GameManager* g = gm();
    if (g && !g->pssgrs_array.empty()) {
        // The last index, not the count: with three passengers the draw runs over 0 to 2.
        const auto last = static_cast<int64_t>(g->pssgrs_array.size()) - 1;
        passenger = g->pssgrs_array[static_cast<size_t>(g->rng.randi_range(0, last))];
    } else if (g) {
        // An empty list gets its first passenger here, and later openings choose from it. Without
        // a game manager the `passenger` already held is kept.
        passenger = draw_passenger(g->rng);
        g->pssgrs_array.push_back(passenger);
    }
    // One chat at a time: a crew chat open under it closes.
    if (orv::Node* screen = screen_root_of(this)) {
        orvanta::hide(screen->find_node("ChatCP"));
        orvanta::hide(screen->find_node("ChatSTWDS"));
    }
    orvanta::show(this);
    // Both levels are shown again because close_dialogue hides both over a flight.
    orvanta::show(chat_.get());
    set_SimpleMan(0);
    // The chat's buttons take the pad while it is open.
    if (g) g->usingUI = true;
    return true;
}

bool PassengerChat::load_dialogue() {
    // Cleared first, so a refused file leaves can_open() false.
    dialogue_.reset();
    std::string why;
    if (dialogue_path.empty())
        why = "no dialogue file is set";
    else if (auto text = orv::content().read_text(dialogue_path))
        dialogue_ = parse_dialogue(*text, passenger_dialogue_form(), &why);
    else
        why = "the file is missing or unreadable";
    if (!dialogue_)
        orv::log_error("passenger chat: dialogue file '" + dialogue_path + "' not used (" + why +
                       "); the chat stays closed");
    return dialogue_.has_value();
}

void PassengerChat::show_passenger() {
    const PassengerView view = passenger_view(passenger);
    show_portrait(chat_node("Portrait"), view.portrait);
    set_text(chat_node("Name"), view.name);
}

void PassengerChat::show_player() {
    const GameManager* g = gm();
    // Stays null unless the data is an object whose "pilot" is a string; an empty record then goes
    // to the readers below.
    const orv::Value* pilot = nullptr;
    if (g && g->data.is_object()) {
        auto it = g->data.find("pilot");
        if (it != g->data.end() && it->is_string()) pilot = &*it;
    }
    const std::string record = pilot ? pilot->get<std::string>() : std::string();
    show_portrait(chat_node("Portrait"), portrait_of(RecordKind::Figure, record));
    set_text(chat_node("Name"), read_pilot_figure(record).name());
}

void PassengerChat::set_SimpleMan(int e) {
    const DialogueEntry* entry = dialogue_ ? dialogue_->entry(e) : nullptr;
    if (!entry) return;
    // The replies put the player's portrait and name in the shared area, so the passenger's are
    // restored with each line.
    show_passenger();
    current = e;
    orvanta::hide(chat_node("Text2"));
    orvanta::hide(chat_node("btn1"));
    orvanta::hide(chat_node("btn2"));
    orvanta::show(chat_node("btn3"));
    type_into(chat_node("Text1"), orv::tr(entry->line));
    // Focus moves after btn3 is shown, away from the reply button that was just hidden.
    focus(chat_node("btn3"));
}

void PassengerChat::set_Response(int e) {
    const DialogueEntry* entry = dialogue_ ? dialogue_->entry(e) : nullptr;
    // Both replies are read below without further checks, so an entry with fewer than two keeps
    // its line on show.
    if (!entry || entry->replies.size() < 2) return;
    show_player();
    orvanta::show(chat_node("Text2"));
    orvanta::show(chat_node("btn1"));
    orvanta::show(chat_node("btn2"));
    orvanta::hide(chat_node("btn3"));
    type_into(chat_node("Text1"), orv::tr(entry->replies[0].text));
    type_into(chat_node("Text2"), orv::tr(entry->replies[1].text));
    focus(chat_node("btn1"));
}

void PassengerChat::close_dialogue() {
    orvanta::hide(chat_.get());
    // As a screen of its own there is no flight to hand the controls back to, so hiding the panel
    // is all.
    if (!over_flight()) return;
    orvanta::hide(this);
    if (GameManager* g = gm()) g->usingUI = false;
    if (orv::Node* screen = screen_root_of(this))
        if (auto* sink = dynamic_cast<orv::Control*>(screen->find_node("BtnNada"))) sink->grab_focus();
}

void PassengerChat::click() { orvanta::keySound(screen_root_of(this), game_random(this)); }

void PassengerChat::next() {
    click();
    // `current` does not move here: the replies belong to the line just read, and press_reply
    // looks them up under the same entry.
    set_Response(current);
}

void PassengerChat::press_reply(int i) {
    click();
    const DialogueEntry* entry = dialogue_ ? dialogue_->entry(current) : nullptr;
    // Replies count from 1, so reply 2 is element 1 of the list; a number outside the entry's
    // replies does nothing beyond the click.
    if (!entry || i < 1 || static_cast<size_t>(i) > entry->replies.size()) return;
    const DialogueReply& reply = entry->replies[static_cast<size_t>(i - 1)];
    if (reply.goes_to_entry())
        set_SimpleMan(reply.next);
    else if (reply.action == "close_dialogue")
        close_dialogue();
}

std::string PassengerChat::text1() const { return label_text(chat_node("Text1")); }
std::string PassengerChat::text2() const { return label_text(chat_node("Text2")); }
std::string PassengerChat::name_text() const { return label_text(chat_node("Name")); }
bool PassengerChat::offering_replies() const { return is_shown(chat_node("btn1")); }

const orv::PropertyTable<orv::Node>& PassengerChat::properties() const {
    using P = orv::Props<PassengerChat>;
    // Chained to CareerScreen's table, so the properties of that screen remain available beside
    // "dialogue".
    static const orv::PropertyTable<orv::Node> table(&CareerScreen::properties(),
                                                     {
                                                         P::field("dialogue", &PassengerChat::dialogue_path),
                                                     });
    return table;
}

}  // namespace orvanta
