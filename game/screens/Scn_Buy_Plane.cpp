/*
 * Lets the player browse the airliners on offer, gather a crew and book one purchase into the
 * save. idplane is the plane on display; show_plane writes its price, name, picture and texts each
 * time it changes. set_pending keeps the hire for each post in this screen's fields, and
 * updateCrew shows them. Buying takes two steps: the buy button checks cash and crew and notes the
 * plane and price, then _confirmed books exactly those, saves and goes to the main menu. From then
 * on purchased_ blocks browsing and buying.
 */
#include "game/screens/Scn_Buy_Plane.h"

#include <cmath>

#include "game/data/game_manager.h"
#include "game/data/scene_paths.h"
#include "game/gplay/arrival/rules/flight_accounting.h"
#include "game/localize/language.h"
#include "game/node_helpers.h"
#include "game/panels/PanelHire.h"
#include "game/panels/portrait_view.h"
#include "game/panels/rules/text_page.h"
#include "game/screens/AboutLabel.h"
#include "game/screens/Specs.h"
#include "game/screens/screen_helpers.h"
#include "game/text/screen_sound.h"
#include "game/text/typed_text.h"
#include "orv/input.h"
#include "orv/os.h"
#include "orv/properties.h"
#include "orv/scene_tree.h"
#include "orv/translation.h"

namespace orvanta {

namespace {

// The crew row's portrait and the crew table's cells of each post.
struct PostParts {
    const char* button;    // post button in the crew row
    const char* portrait;  // portrait node inside it
    const char* row;       // crew table row
    const char* name_cell;
    const char* att_cell;
};
// Maps a post to its node names, so the crew row and the crew table share one source. The names
// follow no pattern: the copilot's button is "Button2", and the stewardess has table row 3, before
// the steward's 4.
PostParts parts_of(CrewPost post) {
    switch (post) {
        case CrewPost::Pilot:
            return {"Pilot", "pilot", "1", "p_name", "p_att"};
        case CrewPost::Copilot:
            return {"Button2", "copilot", "2", "cp_name", "cp_att"};
        case CrewPost::Stewardess:
            return {"Stewardess", "stewardess", "3", "sts_name", "sts_att"};
        case CrewPost::Steward:
            return {"Steward", "steward", "4", "st_name", "st_att"};
    }
    // Reached by a value that matches none of the cases above; it falls back to the pilot's parts.
    return {"Pilot", "pilot", "1", "p_name", "p_att"};
}

}  // namespace

// Gives the catalog functions a way to look up the PRIVATE key by airliner id. The returned
// function holds the manager's plain pointer, so it is meant for immediate use and must not
// outlive the manager. Without a manager it yields an empty value.
PrivateFlag Scn_Buy_Plane::private_flag() const {
    const GameManager* g = gm();
    return [g](int64_t id) { return g ? g->get_airliner_key(id, "PRIVATE") : orv::Value(); };
}

orv::Value Scn_Buy_Plane::plane_key(const char* key) const {
    const GameManager* g = gm();
    return g ? g->get_airliner_key(idplane, key) : orv::Value();
}

void Scn_Buy_Plane::_enter_tree() {
    open_career();
    // The plane on display is known before the data sheet and the about text
    // (children, set up first) type it.
    if (const GameManager* g = gm()) airliners = catalog_ids(g->dataGD_objects);
    idplane = first_offered(airliners, private_flag());
}

void Scn_Buy_Plane::_ready() {
    GameManager* g = gm();
    // The label shows cash rounded to whole dollars, while the check at buying uses the unrounded
    // amount.
    if (g)
        set_text(get_node(kCashLabel),
                 orv::tr("K_CASH") + "$ " +
                     GameManager::format(static_cast<double>(std::llround(career_cash(*g)))));

    auto connect_pressed = [this](const char* path, void (Scn_Buy_Plane::*handler)()) {
        if (auto* b = get_node_as<orv::Button>(path))
            b->pressed.connect(this, [this, handler] { (this->*handler)(); });
    };
    connect_pressed(kNext, &Scn_Buy_Plane::_on_btn_next_pressed);
    connect_pressed(kPrior, &Scn_Buy_Plane::_on_btn_prior_pressed);
    connect_pressed(kQuit, &Scn_Buy_Plane::_on_btn_quit_pressed);
    if (auto* buy = get_node_as<orv::Button>(kBuy))
        buy->button_up.connect(this, [this] { _on_ButtonBuy_button_up(); });
    connect_pressed(kCancelButton, &Scn_Buy_Plane::_canceled);
    connect_pressed(kConfirmButton, &Scn_Buy_Plane::_confirmed);

    // The crew row's post buttons open the hiring panel for their post.
    if (auto* hire = get_node_as<PanelHire>(kHire)) {
        hire->hide();
        struct Post {
            CrewPost post;
            void (PanelHire::*open)();
        };
        // Pairs each post with the panel method that opens it; the button's name comes from
        // parts_of.
        const Post posts[] = {{CrewPost::Pilot, &PanelHire::_on_Pilot_button_up},
                              {CrewPost::Copilot, &PanelHire::_on_Button2_button_up},
                              {CrewPost::Steward, &PanelHire::_on_Steward_button_up},
                              {CrewPost::Stewardess, &PanelHire::_on_Stewardess_button_up}};
        // The handlers outlive this function, so they keep a handle and ask it for the panel at
        // each press; if it gives null, the press does nothing.
        orv::Handle<PanelHire> h = hire->handle_as<PanelHire>();
        for (const Post& p : posts) {
            auto* b = get_node_as<orv::Button>(std::string(kCrewRow) + "/" + parts_of(p.post).button);
            if (!b) continue;
            // Copied so that the handler does not refer to posts, a local array that is gone when
            // the button is used.
            auto open = p.open;
            b->button_up.connect(this, [h, open] {
                if (PanelHire* panel = h.get()) (panel->*open)();
            });
        }
    }
    // confirming() reads this node's visibility, so a box left showing by the layout would block
    // browsing from the start.
    show_node(get_node(kConfirm), false);
    show_plane();
    updateCrew();
    focus_btn_next();
    set_safe_area();
}

void Scn_Buy_Plane::_process(double /*delta*/) {
    orv::Input* in = input();
    if (!in) return;
    // Goes through the button handlers, so the keys obey the same guards and make the same sound.
    // One press moves one plane, however long it is held.
    if (in->is_action_just_pressed("right")) _on_btn_next_pressed();
    if (in->is_action_just_pressed("left")) _on_btn_prior_pressed();
}

void Scn_Buy_Plane::focus_btn_next() { focus_pad(kNext); }

void Scn_Buy_Plane::set_safe_area() {
    // Only a safe area that cuts into the sheet moves it; the right edge stays.
    fit_to_safe_area(get_node_as<orv::Control>(kSpecs));
}

// --- the plane on display ----------------------------------------------------------------

void Scn_Buy_Plane::show_plane() {
    // plane_key reads the airliner in idplane, so idplane must be set before this runs.
    set_text(get_node(kPriceLabel), "$ " + GameManager::format(plane_key("PRICE")));
    const std::string name = plain_value_text(plane_key("NAME"));
    set_text(get_node(kNameLabel), name);
    // The catalog's NAME is also the folder name: a plane named "X1" loads
    // Assets/Fabs/Airliners/X1/thumb/2View.png. Renaming one without the other loses the picture.
    if (auto* thumb = get_node_as<orv::TextureRect>(kThumbnail))
        thumb->set_texture_path(std::string("Assets/Fabs/Airliners/") + name + "/thumb/2View.png");
    if (auto* specs = get_node_as<Specs>(kSpecs)) specs->_call_specs();
    if (auto* about = get_node_as<AboutLabel>(kAbout)) about->_call_about();
}

// The box's visibility is itself the state; there is no separate flag to keep in step.
bool Scn_Buy_Plane::confirming() const { return node_visible(get_node(kConfirm)); }

void Scn_Buy_Plane::browse_to(std::optional<int> id) {
    // No id means there is no plane to move to, so the display stays as it is.
    if (!id) return;
    idplane = *id;
    show_plane();
}

void Scn_Buy_Plane::_on_btn_next_pressed() {
    // Tested before the sound, so a press during an open question or after the purchase is silent.
    if (confirming() || purchased_) return;
    keySound();
    browse_to(next_airliner(airliners, idplane, private_flag()));
}

void Scn_Buy_Plane::_on_btn_prior_pressed() {
    if (confirming() || purchased_) return;
    keySound();
    browse_to(prior_airliner(airliners, idplane, private_flag()));
}

void Scn_Buy_Plane::_on_btn_quit_pressed() {
    keySound();
    // Leaves without booking or saving, so pending hires never reach the save from here.
    if (tree()) tree()->change_scene(scenes::kMainMenu);
}

// --- crew ----------------------------------------------------------------------------------

void Scn_Buy_Plane::set_pending(CrewPost post, const std::string& record, double cost, double att) {
    struct Slot {
        std::string* record;
        double* cost;
        double* att;
    };
    // Picks the three fields of the post so that they are replaced together; a second hire for the
    // same post overwrites the first. The last branch serves the stewardess.
    const Slot slot = post == CrewPost::Pilot     ? Slot{&pilot, &pilot_cost, &pilot_att}
                      : post == CrewPost::Copilot ? Slot{&copilot, &copilot_cost, &copilot_att}
                      : post == CrewPost::Steward ? Slot{&steward, &steward_cost, &steward_att}
                                                  : Slot{&stewardess, &stewardess_cost, &stewardess_att};
    *slot.record = record;
    *slot.cost = cost;
    *slot.att = att;
    // The post's portrait in the crew row; the layout keeps the uniforms of
    // the other posts, the pilot's follows the gender.
    const CrewMember member = read_crew_member(record, post);
    PortraitLayers layers;
    layers.apl = post == CrewPost::Pilot;
    layers.hat = false;
    // For the copilot this gives the path kCrewRow/Button2/copilot.
    const PostParts parts = parts_of(post);
    show_portrait(get_node(std::string(kCrewRow) + "/" + parts.button + "/" + parts.portrait),
                  portrait_paths(member.looks), layers);
    updateCrew();
}

void Scn_Buy_Plane::updateCrew() {
    struct Cell {
        CrewPost post;
        const std::string* record;
        double att;
    };
    const Cell cells[] = {{CrewPost::Pilot, &pilot, pilot_att},
                          {CrewPost::Copilot, &copilot, copilot_att},
                          {CrewPost::Stewardess, &stewardess, stewardess_att},
                          {CrewPost::Steward, &steward, steward_att}};
    // An unfilled post shows "..." in both cells. The test is on the unrounded value: 87.6 shows
    // as 88 and 0.4 as 0, while exactly 0 shows "...".
    for (const Cell& c : cells) {
        const PostParts parts = parts_of(c.post);
        const std::string row = std::string(kCrewTable) + "/" + parts.row + "/";
        set_text(get_node(row + parts.name_cell),
                 c.record->empty() ? "..." : read_crew_member(*c.record, c.post).surname_text());
        set_text(get_node(row + parts.att_cell),
                 c.att == 0 ? "..." : std::to_string(static_cast<long long>(std::llround(c.att))));
    }
    // The crew cost per flight that the end of each flight will charge.
    const int total = crew_cost(pilot, copilot, steward, stewardess);
    set_text(get_node(std::string(kCrewTable) + "/6/TotalCost"),
             total == 0 ? "..." : "$ " + GameManager::format(total));
}

// --- buying --------------------------------------------------------------------------------

void Scn_Buy_Plane::open_confirm(const std::string& text, bool can_confirm) {
    // One box serves both refusals and the purchase question. A refusal hides the confirm button,
    // and the focus goes to cancel in either case, so accepting takes a deliberate move.
    show_node(get_node(kConfirm), true);
    show_node(get_node(kConfirmButton), can_confirm);
    focus_pad(kCancelButton);
    if (auto* box = get_node_as<TypeWriterRich>(kConfirmText)) {
        box->begin_fill();
        box->add(Palette::from_game_manager().textInfo, text);
    }
}

void Scn_Buy_Plane::_on_ButtonBuy_button_up() {
    keySound();
    GameManager* g = gm();
    if (!g || purchased_) return;
    // Only airliners are sold here.
    if (!offered(private_flag(), idplane)) return;
    // A price that is not a number counts as 0.
    const orv::Value price = plane_key("PRICE");
    const double cost = price.is_number() ? price.get<double>() : 0.0;
    // Cleared before the checks, so a refusal leaves no plane for _confirmed to book.
    confirm_id_ = -1;
    // Cash equal to the price is enough: 500 buys a plane at 500. Cash is tested before crew, so a
    // player short of both is told about the money.
    if (career_cash(*g) < cost) {
        open_confirm(orv::tr("K_NEEDMONEY"), false);
        return;
    }
    if (pilot.empty() || copilot.empty() || steward.empty() || stewardess.empty()) {
        open_confirm(orv::tr("K_BUYPL_SETCREW"), false);
        return;
    }
    // The plane and price are fixed here, and _confirmed books these rather than reading the
    // display again.
    confirm_id_ = idplane;
    confirm_price_ = price;
    open_confirm(purchase_question(plain_value_text(plane_key("NAME")), price), true);
}

void Scn_Buy_Plane::_canceled() {
    keySound();
    show_node(get_node(kConfirm), false);
    // With -1 a later confirm does nothing, and with the box hidden browsing works again.
    confirm_id_ = -1;
    focus_btn_next();
}

void Scn_Buy_Plane::_confirmed() {
    keySound();
    GameManager* g = gm();
    // Booked once: a second confirm before the switch, or a confirm that no
    // open question asked for, does nothing.
    if (!g || purchased_ || confirm_id_ < 0 || !confirming() || !offered(private_flag(), confirm_id_)) return;
    purchased_ = true;
    Purchase p;
    p.id = confirm_id_;
    p.price = confirm_price_.is_number() ? confirm_price_.get<double>() : 0.0;
    // The order is pilot, copilot, steward, stewardess, as in the crew_cost call; the crew table
    // lists the last two the other way round. All four are strings, so the compiler would not
    // notice a swap.
    p.crew = {pilot, copilot, steward, stewardess};
    // Each entry gets its own draw, rounded to a whole number from 90 to 100; 97.4 becomes 97.
    for (int& c : p.condition) c = static_cast<int>(std::llround(g->rng.randf_range(90.0, 100.0)));
    // The range keeps the number at three digits, 100 to 999.
    p.registration = static_cast<int>(std::llround(g->rng.randf_range(100.0, 999.0)));
    // The booking must come before the save, and the save before the scene change, so that the
    // purchase is in the save when the main menu opens.
    apply_purchase(g->data, p);
    g->save_game();
    if (tree()) tree()->change_scene(scenes::kMainMenu);
}

// --- properties ----------------------------------------------------------------------------

const orv::PropertyTable<orv::Node>& Scn_Buy_Plane::properties() const {
    using P = orv::Props<Scn_Buy_Plane>;
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(), {
                                 // The screen's fixed tag: a scene file may restate it, not change it.
                                 P::make(
                                     "tscn_Name", [](const Scn_Buy_Plane& s) { return s.tscn_Name; },
                                     [](const Scn_Buy_Plane& s, const orv::Value& v) {
                                         // Nothing is assigned: the setter accepts the value the
                                         // screen already has and refuses any other.
                                         return v.is_string() && v.get<std::string>() == s.tscn_Name;
                                     }),
                                 P::read_only("idplane", [](const Scn_Buy_Plane& s) { return s.idplane; }),
                             });
    return table;
}

}  // namespace orvanta
