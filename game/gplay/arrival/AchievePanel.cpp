/*
 * Builds the card's text once per showing and pays out what the flight earned. _process waits
 * until the card is visible and `called` is false, then builds the introduction or the result
 * according to `stage`. The main button moves `stage` from "beginning" to "ending" and clears
 * `called`, so the next showing builds the result. Payment happens while the result is built, not
 * on a button press, which makes `called` the guard against paying twice.
 */
#include "game/gplay/arrival/AchievePanel.h"

#include <cmath>

#include "game/data/fleet.h"
#include "game/data/game_manager.h"
#include "game/data/scene_paths.h"
#include "game/gplay/arrival/ArrivingManager.h"
#include "game/gplay/arrival/flight_end.h"
#include "game/gplay/arrival/rules/flight_accounting.h"
#include "game/localize/language.h"
#include "game/node_helpers.h"
#include "game/panels/rules/result_pages.h"
#include "game/screens/screen_helpers.h"
#include "game/text/rules/sounds.h"
#include "game/text/screen_sound.h"
#include "game/text/typed_text.h"
#include "orv/log.h"
#include "orv/properties.h"
#include "orv/scene_tree.h"
#include "orv/translation.h"
#include "orv/ui/controls.h"

namespace orvanta {

namespace {

// Does nothing without a career. Whole sums are stored as integers and others as doubles, so 1000
// + 500.0 is written as 1500 while 1000 + 0.5 stays 1000.5.
void add_cash(GameManager& g, double amount) {
    if (!g.has_career()) return;
    const double cash = player_cash(g.data) + amount;
    orv::Value& slot = g.data["player"]["cash"];
    if (cash == std::floor(cash))
        slot = static_cast<int64_t>(cash);
    else
        slot = cash;
}

}  // namespace

// Labels take the typed setter; another kind of node, such as the buttons, gets its "text"
// property set instead. A missing node is skipped.
void AchievePanel::set_text(const char* path, const std::string& text) {
    orv::Node* n = get_node(path);
    if (auto* l = dynamic_cast<orv::Label*>(n))
        l->set_text(text);
    else if (n)
        n->set_property("text", text);
}

void AchievePanel::play_typing() { play_own_or(get_node(kTyping), sounds::kType); }

void AchievePanel::_ready() {
    set_pause_mode(orv::PauseMode::Process);
    show_node(get_node(kPromoted), false);
    if (auto* close = get_node_as<orv::Button>(kCloseButton))
        close->button_up.connect(this, [this] { closePanel(); });
    if (auto* main = get_node_as<orv::Button>(kMainButton))
        main->button_up.connect(this, [this] { _on_btn_goTraining_button_up(); });
    set_text(kMainButton, orv::tr("K_ACHV_CONTINUE"));
    // Taken before the flight earns anything: current_xp is the baseline that check_promotion
    // later measures against.
    if (const GameManager* g = gm(this)) {
        flightTipo = g->get_flightMode();
        umobCTRL = g->umobCTRL;
        current_xp = player_xp(g->data);
    }
}

void AchievePanel::_process(double /*delta*/) {
    // A hidden card does no work, so `stage`, `flightTipo` and `fire_is_out` may be set in any
    // order before it is shown.
    if (!visible() || called) return;
    if (stage == "beginning")
        callInicio();
    else
        callResult();
    // Set after the build, so the text, the typing sound and the payments happen once until
    // someone clears the flag.
    called = true;
    focus_with_pad(this, kMainButton);
    if (GameManager* g = gm(this)) g->arrivePause = true;
}

// --- intro -----------------------------------------------------------------------

void AchievePanel::callInicio() {
    play_typing();
    const CardIntro intro = card_intro(flightTipo);
    if (auto* box = get_node_as<TypeWriterRich>(kTextBox)) {
        // The box is cleared even when the mode has no introduction text, while the headline keeps
        // its old text if there is no title key.
        box->begin_fill();
        if (!intro.text_key.empty()) box->add(hex_color(kCardTextColor), orv::tr(intro.text_key));
    }
    if (!intro.title_key.empty()) set_text(kHeadline, card_headline(intro.title_key));
}

// --- result ----------------------------------------------------------------------

void AchievePanel::calc_points() {
    // Only gathers the inputs for card_xp; the XP is granted later in callResult. Without a
    // GameManager or an arrival manager the missing figures count as 0.
    const GameManager* g = gm(this);
    const ArrivingManager* arrival = arriving_manager_of(this);
    CardXpInput in;
    in.mode = flightTipo;
    in.xpoints = g ? g->xpoints : 0;
    in.xp_from_follow = arrival ? arrival->xpFromFollow : 0;
    in.fire_is_out = fire_is_out;
    in.player_xp = g ? player_xp(g->data) : 0;
    xpEarned = card_xp(in);
}

void AchievePanel::check_promotion() {
    // Needs xpEarned from calc_points. The flag is only ever raised here, so a promotion stays
    // noted for later results in the same scene.
    if (!promotion_test(current_xp, xpEarned)) return;
    promotedK = true;
    show_node(get_node(kPromoted), true);
}

void AchievePanel::callResult() {
    GameManager* g = gm(this);
    // Must be read before addXP below raises the total, because set_NewRank picks the promotion
    // badge from the rank held before the grant.
    xp_before_grant_ = g ? player_xp(g->data) : 0;
    calc_points();
    check_promotion();
    play_typing();

    // The second button appears only for results after which the flight may go on; the main
    // button's caption then changes from continue to end.
    if (card_offers_close(flightTipo, fire_is_out)) {
        show_node(get_node(kCloseButton), true);
        set_text(kMainButton, orv::tr("K_ACHV_END"));
        set_text(kCloseButton, orv::tr("K_ACHV_CLOSE"));
    }
    set_text(kHeadline, card_headline("K_ACHV"));

    // Cleared first so that reward() does not report an earlier fire mission's sum after a result
    // that pays none.
    reward_ = 0;
    if (flightTipo == "firefight" && g)
        reward_ = fire_reward(std::llround(player_fireflights(g->data)), fire_is_out);
    if (auto* box = get_node_as<TypeWriterRich>(kTextBox))
        fill_box(*box, card_result_page(flightTipo, fire_is_out, xpEarned, g ? g->cargoPrize : 0, reward_));

    // Without a career the page is still shown but nothing is booked. Each cash payment is
    // followed by its own save.
    if (g && g->has_career()) {
        if (reward_ > 0) {
            add_cash(*g, reward_);
            g->save_game();
        }
        // A route flight's XP is booked with its result sheet.
        if (flightTipo != "rota") g->addXP(std::llround(xpEarned), true);
        if (flightTipo == "cargo") {
            add_cash(*g, g->cargoPrize);
            g->save_game();
        }
    }
    set_NewRank();
}

void AchievePanel::set_NewRank() {
    GameManager* g = gm(this);
    // The rank is brought up to date first, because the training badge is chosen from playerRank.
    if (g) g->checkRank();
    RankBadge shown;
    if (flightTipo == "treino") {
        shown = training_badge(g ? g->playerRank : std::string());
    } else if (promotedK) {
        shown = promoted_badge(rank_name(xp_before_grant_));
    }
    set_text(kRankLabel, shown.label);
    badge_ = shown.badge;
    // An empty badge leaves the picture node as it was; only the label is overwritten in every
    // case.
    if (!badge_.empty())
        if (auto* pic = get_node_as<orv::TextureRect>(kBadge)) pic->set_texture_path(badge_);
}

// --- buttons -----------------------------------------------------------------------

void AchievePanel::leave_card() {
    // Shared by both buttons. Hiding the card also stops _process from building anything until it
    // is shown again.
    flight_key_sound(this);
    release_pause(this);
    focus_sink(this);
    hide();
}

void AchievePanel::_on_btn_goTraining_button_up() {
    // Comes before the branches because arrived_routeFlight moves the focus to the result sheet's
    // button; leaving the card afterwards would pull it away again.
    leave_card();
    GameManager* g = gm(this);
    if (stage == "ending") {
        // Free flight and training are tested before the mode name, so a "rota" flight flown as
        // either goes to the menu and gets no result sheet. Other modes just close the card.
        if (g && (g->freeFlightMode || g->trainingSession)) {
            if (tree()) tree()->change_scene(scenes::kMainMenu);
        } else if (flightTipo == "rota") {
            if (ArrivingManager* m = arriving_manager_of(this))
                m->arrived_routeFlight();
            else
                orv::log_warn("AchievePanel: no arrival manager to book the route flight");
        }
        return;
    }
    // First press: arms the result page. The card is already hidden, so nothing is built until
    // ArrivingManager or another caller shows it.
    stage = "ending";
    called = false;
    if (g && g->mobile && !umobCTRL) show_node(scene_node_named(this, "HoldScreen"), true);
}

// Leaves `stage` and `called` alone, so a card shown again keeps its present text unless the
// caller clears `called`.
void AchievePanel::closePanel() { leave_card(); }

const orv::PropertyTable<orv::Node>& AchievePanel::properties() const {
    using P = orv::Props<AchievePanel>;
    using A = AchievePanel;
    // Built once and chained to the base table. Other nodes may write the four fields that steer
    // the card, but can only read the computed results.
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(), {
                                 P::field("stage", &A::stage),
                                 P::field("called", &A::called),
                                 P::field("flightTipo", &A::flightTipo),
                                 P::field("fire_is_out", &A::fire_is_out),
                                 P::read_only("xpEarned", [](const A& a) { return a.xpEarned; }),
                                 P::read_only("current_xp", [](const A& a) { return a.current_xp; }),
                                 P::read_only("promotedK", [](const A& a) { return a.promotedK; }),
                             });
    return table;
}

}  // namespace orvanta
