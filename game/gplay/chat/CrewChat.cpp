/*
 * Runs one crew member's chat as a small state machine around `current`, the entry on show. Set-up
 * finds the layout nodes, fills in portrait and name, then parses the dialogue file; without a
 * parsed dialogue the steps that look up an entry do nothing. A line is shown first, `_process`
 * adds its replies when the countdown runs out, and a reply leads to another line or runs a named
 * action. Buttons and keys meet in `press_reply`, so both follow the same path.
 * `GameManager::usingUI` is raised on opening and lowered on closing.
 */
#include "game/gplay/chat/CrewChat.h"

#include "game/data/crew_records.h"
#include "game/data/fleet.h"
#include "game/data/game_manager.h"
#include "game/gplay/scene/Scn_Scene.h"
#include "game/node_helpers.h"
#include "game/panels/portrait_view.h"
#include "game/plane/parts/FS.h"
#include "game/text/screen_sound.h"
#include "orv/content.h"
#include "orv/input.h"
#include "orv/log.h"
#include "orv/properties.h"
#include "orv/scene_tree.h"
#include "orv/translation.h"

namespace orvanta {

namespace {

// The text a label shows, typed again from its first character.
void type_into(orv::Label* label, const std::string& text) {
    // Layout children may be missing, so null is accepted here and callers pass their handles
    // untested.
    if (!label) return;
    label->set_text(text);
    label->set_visible_characters(0);
}

// Null when the screen root is not a Scn_Scene; callers test for it and skip what needs a flight.
Scn_Scene* flight_scene_of(const orv::Node* n) { return dynamic_cast<Scn_Scene*>(screen_root_of(n)); }

}  // namespace

void CrewChat::bind() {
    line_ = handle_to<orv::Label>(find_node("Line"));
    name_ = handle_to<orv::Label>(find_node("Name"));
    portrait_ = handle_to<orv::Node>(find_node("Portrait"));
    for (int i = 0; i < kReplies; ++i) {
        orv::Button* b = dynamic_cast<orv::Button*>(find_node("Reply" + std::to_string(i + 1)));
        buttons_[static_cast<size_t>(i)] = handle_to<orv::Button>(b);
        // Slots count from 0 and replies from 1: slot 0 holds Reply1, whose press calls
        // press_reply(1). The lambda copies `i`, because the loop variable is gone when a button
        // is pressed.
        if (b) b->pressed.connect(this, [this, i] { press_reply(i + 1); });
    }
}

void CrewChat::_ready() {
    // The handles must be bound first, since show_member and set_SimpleMan write through them.
    bind();
    show_member();
    if (load_dialogue()) {
        set_SimpleMan(0);
        countdown.arm();
    } else {
        hide();
    }
}

void CrewChat::_process(double delta) {
    // Advanced ahead of the visibility test below, so the replies do not depend on the panel being
    // visible at that moment.
    if (countdown.update(delta)) set_Response(current);
    const orv::Input* in = tree() ? &tree()->input() : nullptr;
    if (!in || !can_open() || !is_visible_in_tree()) return;
    for (int i = 1; i <= kReplies; ++i)
        if (in->is_action_just_pressed("chat_reply" + std::to_string(i))) {
            // One reply a frame: press_reply may change `current`, and a second key of the same
            // frame would then answer an entry the player has not read.
            press_reply(i);
            break;
        }
}

bool CrewChat::load_dialogue() {
    // Dropping the old tree first means a failed reload closes the chat instead of leaving the
    // former dialogue in use.
    dialogue_.reset();
    std::string why;
    if (dialogue_path.empty()) {
        why = "no dialogue file is set";
    } else if (auto text = orv::content().read_text(dialogue_path)) {
        const DialogueForm form =
            member == Member::Copilot ? copilot_dialogue_form() : stewardess_dialogue_form();
        dialogue_ = parse_dialogue(*text, form, &why);
    } else {
        why = "the file is missing or unreadable";
    }
    if (!dialogue_)
        orv::log_error("crew chat " + name() + ": dialogue file '" + dialogue_path + "' not used (" + why +
                       "); the chat stays closed");
    return dialogue_.has_value();
}

void CrewChat::show_member() {
    if (auto* title = dynamic_cast<orv::Label*>(find_node("Title")))
        title->set_text(orv::tr(member == Member::Copilot ? "K_POS_CP" : "K_POS_STS"));
    const GameManager* g = gm(this);
    if (!g) return;
    const CrewPost post = member == Member::Copilot ? CrewPost::Copilot : CrewPost::Stewardess;
    // The record of the flown slot; a record missing or edited out of range is read by the checked reader.
    const std::string record = FleetView(g->data).crew_record(g->arrayIDX, post);
    const CrewMember who = read_crew_member(record, post);
    show_portrait(portrait_.get(), portrait_of(kind_of(post), record));
    // The name index comes from the record, so it is checked against the list: -1 or an index past
    // the end shows the first name.
    const auto& names = member == Member::Copilot ? kNomeM : kNomeF;
    if (orv::Label* n = name_.get())
        n->set_text(who.first_name >= 0 && static_cast<size_t>(who.first_name) < names.size()
                        ? names[static_cast<size_t>(who.first_name)]
                        : names[0]);
}

CopilotReport CrewChat::report() const {
    // Starts from the struct's defaults, and a value that cannot be read keeps its own: with no
    // flight and no fleet data the report says 0 km and 100 percent for all three systems.
    CopilotReport r;
    if (const Scn_Scene* s = flight_scene_of(this))
        if (const FS* plane = s->RealPlane.get()) r.adf_km = plane->adfdistance;
    if (const GameManager* g = gm(this)) {
        // The slot actually flown, not the first slot of the same model.
        const FleetView fleet(g->data);
        r.engine = fleet.condition(g->arrayIDX, PlaneSystem::Engine).value_or(r.engine);
        r.avionics = fleet.condition(g->arrayIDX, PlaneSystem::Avionics).value_or(r.avionics);
        r.hydraulics = fleet.condition(g->arrayIDX, PlaneSystem::Hydraulics).value_or(r.hydraulics);
    }
    return r;
}

void CrewChat::set_SimpleMan(int e) {
    const DialogueEntry* entry = dialogue_ ? dialogue_->entry(e) : nullptr;
    // An unknown entry returns before `current` changes, so the line on show and the entry its
    // replies come from stay paired.
    if (!entry) return;
    current = e;
    std::string text = orv::tr(entry->line);
    if (member == Member::Copilot) {
        // The keyword is looked for in the raw line of the file, not in its translation, so a
        // translated text cannot hide it.
        if (auto computed = copilot_line(entry->line, report())) {
            text = computed->text;
            if (computed->takes_nav)
                if (Scn_Scene* s = flight_scene_of(this)) s->cp_doing_NAV = true;
        }
    }
    type_into(line_.get(), text);
}

bool CrewChat::copilot_flying() const {
    const GameManager* g = gm(this);
    return g && g->CoPilot_Mode;
}

void CrewChat::set_Response(int e) {
    const DialogueEntry* entry = dialogue_ ? dialogue_->entry(e) : nullptr;
    if (!entry) return;
    // Bounded by both the buttons and the entry: an entry with two replies fills labels 1 and 2
    // and leaves the others as they were, which is why follow_entry clears them beforehand.
    for (int i = 1; i <= kReplies && static_cast<size_t>(i) <= entry->replies.size(); ++i) {
        std::string text = orv::tr(entry->replies[static_cast<size_t>(i - 1)].text);
        // press_reply tests the same condition to close the chat on this reply; the two must
        // change together, or the text and its effect part ways.
        if (member == Member::Copilot && i == 3 && e == 0 && !copilot_flying()) text = kNotFlyingReply3;
        type_into(reply_label(i), text);
    }
}

orv::Label* CrewChat::reply_label(int i) const {
    if (i < 1 || i > kReplies) return nullptr;
    orv::Button* b = buttons_[static_cast<size_t>(i - 1)].get();
    return b ? dynamic_cast<orv::Label*>(b->find_child("Label")) : nullptr;
}

void CrewChat::clear_replies() {
    for (int i = 1; i <= kReplies; ++i) type_into(reply_label(i), "");
}

void CrewChat::follow_entry(int e) {
    // If `e` is unknown the old line stays, and the countdown then brings back the replies of that
    // same entry.
    set_SimpleMan(e);
    countdown.arm();
    clear_replies();
}

void CrewChat::close_dialogue() {
    // `current` is left as it is; open() sets it back to entry 0.
    if (Scn_Scene* s = flight_scene_of(this))
        if (auto* sink = dynamic_cast<orv::Control*>(s->find_node("BtnNada"))) sink->grab_focus();
    if (GameManager* g = gm(this)) g->usingUI = false;
    hide();
}

// Only the text changes: `current` stays, so the next reply pressed still belongs to the entry
// that led here.
void CrewChat::do_NAV() { type_into(line_.get(), kDoNavLine); }

void CrewChat::sort(const std::vector<int>& ops) {
    GameManager* g = gm(this);
    // Without a game manager the draw is a fixed 0, and the choice is still made by sort_pick.
    const double v = g ? g->rng.randf_range(0.0, 100.0) : 0.0;
    const int next = sort_pick(v, ops);
    // A negative pick means no entry, and the chat stays where it is.
    if (next >= 0) follow_entry(next);
}

bool CrewChat::open() {
    if (!can_open()) {
        orv::log_warn("crew chat " + name() + ": no usable dialogue file '" + dialogue_path +
                      "', not opened");
        return false;
    }
    show();
    // Same steps as follow_entry(0): line, countdown, then empty replies, so nothing from an
    // earlier conversation remains under the new line.
    set_SimpleMan(0);
    countdown.arm();
    clear_replies();
    // The replies take the keys and the pad while the chat is open.
    if (GameManager* g = gm(this)) g->usingUI = true;
    if (orv::Button* first = buttons_[0].get()) first->grab_focus();
    return true;
}

void CrewChat::click() {
    if (Scn_Scene* s = flight_scene_of(this)) s->keySound();
}

void CrewChat::press_reply(int i) {
    // The click sounds before any check, so a press that leads nowhere is still heard.
    click();
    const DialogueEntry* entry = dialogue_ ? dialogue_->entry(current) : nullptr;
    if (!entry || i < 1 || static_cast<size_t>(i) > entry->replies.size()) return;
    const DialogueReply& reply = entry->replies[static_cast<size_t>(i - 1)];
    if (reply.goes_to_entry()) {
        // Reply 3 of entry 0 reads as a refusal while the co-pilot is not flying, so it ends the
        // chat instead of following its "goto".
        if (member == Member::Copilot && i == 3 && current == 0 && !copilot_flying()) {
            close_dialogue();
            return;
        }
        follow_entry(reply.next);
    } else if (reply.action == "close_dialogue") {
        close_dialogue();
    } else if (reply.action == "do_NAV") {
        do_NAV();
    } else if (reply.action == "sort") {
        // An action with none of these names falls through and changes nothing.
        sort(reply.ops);
    }
}

std::string CrewChat::line_text() const {
    const orv::Label* l = line_.get();
    return l ? l->text() : std::string();
}

std::string CrewChat::reply_text(int i) const {
    const orv::Label* l = reply_label(i);
    return l ? l->text() : std::string();
}

const orv::PropertyTable<orv::Node>& CrewChat::properties() const {
    using P = orv::Props<CrewChat>;
    // Built on the first call and shared by all instances; it chains to the Panel's table, so
    // inherited properties are still found.
    static const orv::PropertyTable<orv::Node> table(
        &orv::Panel::properties(),
        {
            P::choice("member", &CrewChat::member,
                      {{"copilot", Member::Copilot}, {"stewardess", Member::Stewardess}}),
            P::field("dialogue", &CrewChat::dialogue_path),
            P::read_only("current", [](const CrewChat& c) { return c.current; }),
        });
    return table;
}

}  // namespace orvanta
