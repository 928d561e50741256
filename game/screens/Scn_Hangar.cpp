/*
 * Shows the player's planes one at a time on the hangar floor and runs their analysis and paid
 * repair. Browsing moves idx, which picks a fleet slot from planesArray. An analysis copies that
 * slot's conditions into analysis_, and _process fills its bars until a result with a price can be
 * written. Accepting the price creates repair_, which _process advances until complete_repair
 * charges the player and saves. Both jobs remember their own slot, so browsing on does not move
 * them to another plane.
 */
#include "game/screens/Scn_Hangar.h"

#include <cmath>

#include "game/data/career.h"
#include "game/data/fleet.h"
#include "game/data/game_manager.h"
#include "game/data/scene_paths.h"
#include "game/node_helpers.h"
#include "game/panels/PanelHireEng.h"
#include "game/panels/portrait_view.h"
#include "game/screens/screen_helpers.h"
#include "game/text/SimpleMssg.h"
#include "game/text/rules/sounds.h"
#include "game/text/screen_sound.h"
#include "orv/audio/audio_server.h"
#include "orv/input.h"
#include "orv/log.h"
#include "orv/properties.h"
#include "orv/scene3d/camera3d.h"
#include "orv/scene3d/material.h"
#include "orv/scene3d/visual_instance3d.h"
#include "orv/scene_file.h"
#include "orv/scene_tree.h"
#include "orv/translation.h"
#include "orv/ui/controls.h"
#include "orv/ui/range.h"

namespace orvanta {

namespace {

constexpr const char* kEnginesBus = "Engines";
// In decibels: -72 is about 0.00025 of the full amplitude, too faint to hear, while the 0 set on
// leaving is the unchanged level.
constexpr float kEnginesMuted = -72.0f;
// The name under kWorld by which shown_model finds the current plane. Only one child may bear it,
// so show_plane renames the old model before it adds the next.
constexpr const char* kModelName = "player";

// The bars of the analysis with the key of their finished label, engine first.
struct BarPart {
    const char* path;
    const char* done_key;
};
// The order must match the system numbers of stored(), since run_bars uses one index for the bar,
// its label and its condition.
constexpr BarPart kBars[3] = {{Scn_Hangar::kBarEngine, "K_HGR_ENGINE"},
                              {Scn_Hangar::kBarAvionics, "K_HGR_AVIONICS"},
                              {Scn_Hangar::kBarHydro, "K_HGR_HYDRO"}};

// The texts that type themselves, each with a counter of its own.
constexpr const char* kTypedTexts[4] = {Scn_Hangar::kGeneral, Scn_Hangar::kAnalysisText, Scn_Hangar::kTips,
                                        Scn_Hangar::kResult};

// Turns a bar index into its condition: 0 engine, 1 avionics, anything else hydraulics.
double stored(const Conditions& c, int system) {
    return system == 0 ? c.engine : system == 1 ? c.avionics : c.hydraulics;
}

// Rounds to whole dollars for display only, with halves going away from zero: 1249.5 is shown as
// 1250.
std::string money(double amount) {
    return "$ " + GameManager::format(static_cast<int64_t>(std::llround(amount)));
}

}  // namespace

// --- set-up ----------------------------------------------------------------------------------

void Scn_Hangar::_enter_tree() {
    // Lists the slots once, on entering: a fleet of three gives 0, 1, 2. The list is cleared first
    // so that entering again does not double it, and _ready needs it filled to show the first
    // plane.
    open_career();
    planesArray.clear();
    if (const GameManager* g = gm()) {
        const size_t n = FleetView(g->data).size();
        for (size_t s = 0; s < n; ++s) planesArray.push_back(static_cast<int>(s));
    }
}

void Scn_Hangar::_ready() {
    palette_ = Palette::from_game_manager();
    // Wires a button to a member function. A layout that lacks the button simply leaves that
    // handler unconnected.
    auto connect_up = [this](const char* path, void (Scn_Hangar::*handler)()) {
        if (auto* b = get_node_as<orv::Button>(path))
            b->button_up.connect(this, [this, handler] { (this->*handler)(); });
    };
    connect_up(kPrior, &Scn_Hangar::_on_btn_prior2_button_up);
    connect_up(kNext, &Scn_Hangar::_on_btn_Next_button_up);
    connect_up(kBack, &Scn_Hangar::_on_backToMenu_button_up);
    connect_up(kAnalyse, &Scn_Hangar::_on_Analyse_button_up);
    connect_up(kCancelAnalysis, &Scn_Hangar::_on_CancelAnalysis_button_up);
    connect_up(kFix, &Scn_Hangar::_on_fix_btn_button_up);
    connect_up(kHireButton, &Scn_Hangar::_on_btn_panelHire_button_up);
    connect_up(kMessageCancel, &Scn_Hangar::_on_btn_cancel_button_up);

    GameManager* g = gm();
    if (g) g->currentSCN = 3;
    show_node(get_node(kAnalysisPanel), false);
    show_node(get_node(kRepairPanel), false);
    show_node(get_node(kMessage), false);
    orv::AudioServer::get().set_bus_volume_db(kEnginesBus, kEnginesMuted);
    if (!g) {
        orv::log_error("Scn_Hangar: there is no GameManager; the hangar stays empty");
        return;
    }
    // The hiring panel has loaded the hired engineer at its own set-up; a
    // layout without the panel still shows the engineer.
    if (!engineer_hired()) setEngineer();
    show_plane();
    write_general();
    write_analysis();
    show_node(get_node(kReady), true);
    set_result("-", false);
    show_cash();
    focus_pad(kNext);
}

void Scn_Hangar::_exit_tree() {
    // Leaving by any road gives the engines their sound back; a running
    // analysis or repair ends with the scene, with nothing charged or saved.
    orv::AudioServer::get().set_bus_volume_db(kEnginesBus, 0.0f);
}

// --- the plane on show -------------------------------------------------------------------------

int Scn_Hangar::shown_slot() const {
    // Translates the browsing position into a fleet slot. An empty fleet has no valid position and
    // gives -1, at which show_plane stops.
    return idx >= 0 && idx < static_cast<int>(planesArray.size()) ? planesArray[idx] : -1;
}

// Reads the conditions live from the save data, and a system without a stored value counts as 0.
// The analysis bars work from a copy taken at their start instead.
Conditions Scn_Hangar::conditions_of(int slot) const {
    Conditions c;
    const GameManager* g = gm();
    if (!g) return c;
    const FleetView fleet(g->data);
    c.engine = fleet.condition(slot, PlaneSystem::Engine).value_or(0.0);
    c.avionics = fleet.condition(slot, PlaneSystem::Avionics).value_or(0.0);
    c.hydraulics = fleet.condition(slot, PlaneSystem::Hydraulics).value_or(0.0);
    return c;
}

orv::Node3D* Scn_Hangar::shown_model() const {
    return get_node_as<orv::Node3D>(std::string(kWorld) + "/" + kModelName);
}

void Scn_Hangar::show_plane() {
    GameManager* g = gm();
    auto* world = get_node_as<orv::Node3D>(kWorld);
    const int slot = shown_slot();
    if (!g || slot < 0) return;
    const FleetView fleet(g->data);
    const std::optional<int64_t> id = fleet.plane_id_number(slot);
    const orv::Value name_value = id ? g->get_airliner_key(static_cast<int>(*id), "NAME") : orv::Value();
    const std::string name = name_value.is_string() ? name_value.get<std::string>() : "";
    set_text(get_node(kPlaneName), name);
    const orv::Value prefix = fleet.prefix(slot);
    set_text(get_node(kPlanePrefix), prefix.is_string() ? prefix.get<std::string>() : "");

    // The model shown before gives up its name at once and goes at the end of the frame.
    if (orv::Node3D* old = shown_model()) {
        old->set_name("player_gone");
        orvanta::hide(old);
        old->queue_free();
    }
    if (!world) return;
    // The folder and the scene share the catalog name, so a plane named X loads from
    // Assets/Fabs/Airliners/X/X. An empty name skips the loading and ends in the warning below.
    const std::string folder = "Assets/Fabs/Airliners/" + name + "/";
    std::unique_ptr<orv::Node> scene = name.empty() ? nullptr : orv::instantiate_scene(folder + name);
    // This plain pointer stays valid after the scene is moved into the world, which then owns the
    // node. It is null both when nothing was loaded and when the root is not a 3D node.
    auto* plane = dynamic_cast<orv::Node3D*>(scene.get());
    if (!plane) {
        orv::log_warn("Scn_Hangar: no plane scene for the plane of slot " + std::to_string(slot));
    } else {
        double escala = 1.0;
        orv::value_to_double(plane->get_property("escala"), escala);
        scene->set_name(kModelName);
        world->add_child(std::move(scene));
        if (auto* at = get_node_as<orv::Node3D>(kInstancer))
            plane->set_global_transform(at->global_transform());
        // The scale has to follow the global transform, which carries a scale of its own and would
        // overwrite it. An escala of 1.5 gives 0.3 on every axis; a plane without the property
        // counts as 1.
        plane->set_scale(glm::vec3(static_cast<float>(escala * 0.2)));
        bool is_private = false;
        // A loaded plane had a non-empty name, and the name came from the catalog id, so id holds
        // a value here.
        orv::value_to_bool(g->get_airliner_key(static_cast<int>(*id), "PRIVATE"), is_private);
        int company = 0;
        if (g->data.is_object() && g->data.contains("company_ID"))
            orv::value_to_int(g->data["company_ID"], company);
        // Only an airline the catalog knows names a livery picture.
        if (!is_private && company >= 1 && company <= 7) {
            if (auto* model = plane->get_node_as<orv::MeshInstance3D>("CG/body/Model")) {
                auto material =
                    std::dynamic_pointer_cast<orv::StandardMaterial3D>(model->make_material_unique());
                if (material) {
                    // The company number names the picture: company 3 wears texture/3.jpg from the
                    // plane's own folder. The same picture goes on albedo and emission, so the lit
                    // and the glowing parts agree.
                    const std::string livery = folder + "texture/" + std::to_string(company) + ".jpg";
                    material->set_albedo_texture_path(livery);
                    material->set_emission_texture_path(livery);
                }
            }
        }
        orvanta::hide(plane->get_node("CG/pilots"));
        // A plane set down on the hangar floor raises no touchdown smoke or runway dust.
        for (const char* fx : {"FX/SmkFX/Fx", "FX/SmkFX3/Fx"}) orvanta::hide(plane->get_node(fx));
    }
    if (auto* camera = get_node_as<orv::Camera3D>(kCamera)) camera->make_current();
    // The curtain is told once, after the first plane was tried, even if its scene did not load.
    // Later browsing leaves it alone.
    if (first_plane_) {
        first_plane_ = false;
        if (orv::Node* curtain = get_node(kReady)) curtain->set_property("canfind", true);
    }
    // Starts the wait for the door press. Browsing on before it runs out starts it again for the
    // new plane.
    door_timer_ = 0;
}

// Imitates a short press of the "door" action. A timer below zero is idle; show_plane sets it to
// 0, and once it passes kDoorDelay the action is pressed. The next call releases it, so the press
// lasts one frame.
void Scn_Hangar::press_door(double delta) {
    orv::Input* in = input();
    if (!in) return;
    if (door_pressed_) {
        in->action_release("door");
        door_pressed_ = false;
    }
    if (door_timer_ < 0) return;
    door_timer_ += delta;
    if (door_timer_ > kDoorDelay) {
        door_timer_ = -1;
        in->action_press("door");
        door_pressed_ = true;
    }
}

// Closing the analysis only hides it: the bars go on filling without their ticking sound. canCall
// stays as it was, so a player who is back at the analysed plane when they are full still gets the
// result.
void Scn_Hangar::browse(int step) {
    keySound();
    close_analysis();
    canPlay = false;
    const int to = idx + step;
    // The list does not wrap round. At either end the plane and its texts stay, but the analysis
    // is already closed.
    if (to < 0 || to >= static_cast<int>(planesArray.size())) return;
    idx = to;
    show_plane();
    write_general();
    write_analysis();
}

void Scn_Hangar::_on_btn_prior2_button_up() { browse(-1); }
void Scn_Hangar::_on_btn_Next_button_up() { browse(+1); }

// --- texts -----------------------------------------------------------------------------------

orv::RichTextLabel* Scn_Hangar::box(const char* path) const { return get_node_as<orv::RichTextLabel>(path); }

void Scn_Hangar::write_general() {
    orv::RichTextLabel* text = box(kGeneral);
    if (!text) return;
    text->clear();
    text->append_text(orv::tr("K_HGR_GENERAL") + "\n", palette_.textItem);
    text->append_text(std::to_string(mean_condition(conditions_of(shown_slot()))), palette_.textInfo);
    text->append_text(" %", palette_.textDtl);
    // Hiding all characters starts the typing: type_texts then reveals them one by one. The
    // analysis and result texts start the same way.
    text->set_visible_characters(0);
}

bool Scn_Hangar::engineer_hired() const { return !engineer_record_.empty(); }

void Scn_Hangar::write_analysis() {
    orv::RichTextLabel* text = box(kAnalysisText);
    if (!text) return;
    text->clear();
    const bool hired = engineer_hired();
    // Without an engineer both the name line and the score line stay empty but keep their line
    // breaks, so the closing text starts on the third line in either case.
    text->append_text((hired ? nome + sobrenome : std::string()) + "\n", palette_.textVibe);
    if (hired) {
        text->append_text(orv::tr("K_HGR_ANALISE") + " : ", palette_.textItem);
        text->append_text(std::to_string(mean_score(skills, attitude, knowledge)), palette_.textInfo);
        text->append_text(" /100", palette_.textDtl);
    }
    text->append_text("\n", palette_.textInfo);
    text->append_text(orv::tr(hired ? "K_HGR_ANALISE3" : "K_HGR_ANALISE2"), palette_.textInfo);
    text->set_visible_characters(0);
}

// Text and repair button are set together, so a price from an earlier result cannot leave its
// button behind under a new text.
void Scn_Hangar::set_result(const std::string& text, bool offer_fix) {
    if (orv::RichTextLabel* r = box(kResult)) {
        r->clear();
        r->append_text(text, palette_.textInfo);
        r->set_visible_characters(0);
    }
    show_fix(offer_fix);
}

// Exactly one of the two nodes is on: the filler stands in whenever the button is hidden.
void Scn_Hangar::show_fix(bool on) {
    show_node(get_node(kFix), on);
    show_node(get_node(kFiller), !on);
}

void Scn_Hangar::type_texts(double delta) {
    for (int i = 0; i < 4; ++i) {
        orv::RichTextLabel* text = box(kTypedTexts[i]);
        // Passes over a box with a negative count or with its whole text out, so its timer rests
        // until a new text sets the count back to 0.
        if (!text || text->visible_characters() < 0 ||
            text->visible_characters() >= text->total_character_count())
            continue;
        type_timers_[i] += delta;
        if (type_timers_[i] <= kTypeTick) continue;
        // The timer starts from zero instead of keeping the surplus, so a box gains at most one
        // character per frame, however long the frame was.
        type_timers_[i] = 0;
        text->set_visible_characters(text->visible_characters() + 1);
        play_own_or(get_node(sounds::kTypingPlayer), sounds::kType);
    }
}

void Scn_Hangar::setEngineer() {
    const GameManager* g = gm();
    if (!g || !g->data.is_object() || !g->data.contains("engineer") || !g->data["engineer"].is_string())
        return;
    const std::string record = g->data["engineer"].get<std::string>();
    if (record.empty()) return;
    // The reader keeps every index inside its pool and every picture number
    // to a picture that exists, whatever an edited save holds.
    const EngineerRecord e = read_engineer(record);
    // engineer_hired tests this string, so storing it is what opens the analysis. Each early
    // return above leaves the engineer shown so far untouched.
    engineer_record_ = record;
    nome = kNomeM[e.first_name];
    sobrenome = kSobrenome[e.surname];
    skills = e.skills;
    attitude = e.attitude;
    knowledge = e.knowledge;
    show_portrait(get_node(kPortrait), portrait_paths(e.looks));
    write_analysis();
}

void Scn_Hangar::show_cash() {
    const GameManager* g = gm();
    if (!g) return;
    set_text(get_node(kCashLabel), orv::tr("K_CASH") + money(player_cash(g->data)));
}

void Scn_Hangar::show_message(const std::string& key) {
    show_node(get_node(kMessage), true);
    if (auto* panel = get_node_as<SimpleMssg>(kMessageText)) {
        panel->mssg = orv::tr(key);
        panel->_call_menu();
    }
    // A game pad can close the message at once; closing it hands the focus back to the next-plane
    // button.
    focus_pad(kMessageCancel);
}

void Scn_Hangar::focus_next() { focus_pad(kNext); }

// --- analysis --------------------------------------------------------------------------------

void Scn_Hangar::_on_Analyse_button_up() {
    keySound();
    GameManager* g = gm();
    if (!g) return;
    if (!engineer_hired()) {
        show_message("K_HGR_NEEDHIRE");
        return;
    }
    orvanta::hide(get_node(kHirePanel));
    show_node(get_node(kAnalysisPanel), true);
    focus_pad(kCancelAnalysis);
    // Arms one result for this analysis; run_bars clears the flag when it is used.
    canCall = true;
    canPlay = true;
    Analysis a;
    a.slot = shown_slot();
    // The copy fixes what the bars fill towards and what their labels say. Pressing the button
    // again replaces the whole analysis and starts the bars from 0.
    a.stored = conditions_of(a.slot);
    for (int i = 0; i < 3; ++i) {
        a.bars[i].value = 0;
        a.bars[i].target = stored(a.stored, i);
        // Each bar draws its own speed, so the three usually finish at different moments.
        a.bars[i].speed = g->rng.randf_range(kFillSpeedMin, kFillSpeedMax);
    }
    analysis_ = a;
}

// Moves the bars every frame, also while the panel is hidden. analysis_ stays set after the bars
// are full, because the repair button still needs its slot.
void Scn_Hangar::run_bars(double delta) {
    if (!analysis_) return;
    for (int i = 0; i < 3; ++i) {
        FillBar& bar = analysis_->bars[i];
        bar.advance(delta);
        if (auto* view = get_node_as<orv::Range>(kBars[i].path)) view->set_value(bar.value);
        orv::Node* status = get_node(std::string(kBars[i].path) + "/" + kStatus);
        if (!bar.reached())
            set_text(status, orv::tr("K_HGR_INPROGRSS"));
        else
            set_text(status,
                     orv::tr(kBars[i].done_key) + condition_text(stored(analysis_->stored, i)) + " %");
    }
    // The flag lets the result through once. Without it write_result would run on every frame and
    // set the visible characters back to 0 each time, so the text would never be typed out.
    if (canCall && analysis_->all_reached()) {
        canCall = false;
        // Only the plane that was analysed gets its result; a player who has
        // browsed on sees no result of another plane.
        if (analysis_->result_for(shown_slot())) write_result();
    }
}

// Judges the plane by its conditions at this moment, not by the copy behind the bars. Either a
// price appears with the repair button, or a text without it.
void Scn_Hangar::write_result() {
    const GameManager* g = gm();
    if (!g || !analysis_) return;
    const FleetView fleet(g->data);
    const std::optional<int64_t> id = fleet.plane_id_number(analysis_->slot);
    const orv::Value name = id ? g->get_airliner_key(static_cast<int>(*id), "NAME") : orv::Value();
    const std::string plane = name.is_string() ? name.get<std::string>() : "";
    const Conditions now = conditions_of(analysis_->slot);
    if (repair_offered(now))
        set_result(plane + "\n" + orv::tr("K_HGR_RESULT") + money(repair_price(now, engineer_mean())), true);
    else
        set_result(plane + "\n" + orv::tr("K_HGR_RESULT2"), false);
}

void Scn_Hangar::close_analysis() {
    show_node(get_node(kAnalysisPanel), false);
    set_result("-", false);
}

void Scn_Hangar::_on_CancelAnalysis_button_up() {
    keySound();
    // The bars go on filling after a cancel, and clearing this flag keeps them from writing a
    // result later.
    canCall = false;
    canPlay = false;
    close_analysis();
    focus_next();
}

// --- repair ----------------------------------------------------------------------------------

void Scn_Hangar::_on_fix_btn_button_up() {
    keySound();
    GameManager* g = gm();
    if (!g || !analysis_) return;
    // The repair is for the analysed plane, the one whose result offered it.
    const int slot = analysis_->slot;
    const std::optional<int64_t> id = FleetView(g->data).plane_id_number(slot);
    if (!id) return;
    // Worked out again when the button is pressed and then kept in the job, so the sum charged at
    // the end is this one even if another engineer is hired meanwhile.
    const int price = repair_price(conditions_of(slot), engineer_mean());
    if (!cash_covers(player_cash(g->data), price)) {
        // Passes on the button's present state, so the refusal changes the text but does not take
        // the offer away.
        set_result(orv::tr("K_NEEDMONEY"), node_visible(get_node(kFix)));
        return;
    }
    RepairJob job;
    job.slot = slot;
    job.plane_id = *id;
    job.price = price;
    // A job that is still running is replaced, not added to: the bar starts over and one completed
    // repair charges once.
    repair_ = job;
    canfix = true;
    if (auto* bar = get_node_as<orv::Range>(kRepairBar)) bar->set_value(0);
}

// Browsing and hiring do not touch canfix, so the work continues through both. The completion call
// comes last because it empties repair_, which must not be read afterwards.
void Scn_Hangar::run_repair(double delta) {
    if (!canfix || !repair_) return;
    show_node(get_node(kRepairPanel), true);
    const bool full = repair_->advance(delta);
    if (auto* bar = get_node_as<orv::Range>(kRepairBar)) bar->set_value(repair_->bar);
    if (full) complete_repair();
}

// Needs a job in repair_. It copies the job before clearing it and resets the screen before any
// check, so the work ends the same way whether or not the player is charged.
void Scn_Hangar::complete_repair() {
    GameManager* g = gm();
    const RepairJob job = *repair_;
    repair_.reset();
    canPlay = false;
    canfix = false;
    if (auto* bar = get_node_as<orv::Range>(kRepairBar)) bar->set_value(0);
    show_node(get_node(kRepairPanel), false);
    show_node(get_node(kAnalysisPanel), false);
    set_result("-", false);
    if (!g) return;
    Fleet fleet(g->data);
    const double cash = player_cash(g->data);
    // The cash and the plane in the slot are read now, not when the button was pressed, since both
    // may have changed while the bar filled.
    switch (repair_outcome(job, cash, fleet.plane_id_number(job.slot))) {
        case RepairOutcome::Done:
            // With 50000 in cash and a price of 12000, 38000 remains and all three systems go to
            // 100. Both changes come before save_game, so one save holds the payment and the
            // repair together.
            set_player_cash(g->data, cash - job.price);
            for (PlaneSystem system : kPlaneSystems) fleet.set_condition(job.slot, system, orv::Value(100));
            g->save_game();
            break;
        case RepairOutcome::NotEnough:
            // The cash went on something else (a hire) while the work ran.
            show_node(get_node(kAnalysisPanel), true);
            set_result(orv::tr("K_NEEDMONEY"), false);
            break;
        case RepairOutcome::PlaneGone:
            orv::log_warn("Scn_Hangar: the repaired slot " + std::to_string(job.slot) +
                          " no longer holds its plane; nothing charged");
            break;
    }
    show_cash();
    // Writes the plane on show, which need not be the repaired one if the player has browsed on.
    write_general();
    focus_next();
}

void Scn_Hangar::work_tick(double delta) {
    bool working = canfix;
    if (analysis_)
        for (const FillBar& bar : analysis_->bars) working = working || !bar.reached();
    // Time also adds up while nothing is running, so the first tick of new work usually sounds at
    // once and the later ones keep the interval.
    tick_timer_ += delta;
    if (!working || !canPlay || tick_timer_ <= kTickEvery) return;
    tick_timer_ = 0;
    play_own_or(get_node(kWorkPlayer), sounds::kKey3);
}

// --- other buttons ---------------------------------------------------------------------------

void Scn_Hangar::_on_btn_panelHire_button_up() {
    keySound();
    // A pending result is dropped along with the panel, but a repair under way goes on behind the
    // hiring panel.
    canCall = false;
    canPlay = false;
    close_analysis();
    if (auto* panel = get_node_as<PanelHireEng>(kHirePanel)) panel->open();
}

void Scn_Hangar::_on_btn_cancel_button_up() {
    keySound();
    show_node(get_node(kMessage), false);
    focus_next();
}

void Scn_Hangar::_on_backToMenu_button_up() {
    keySound();
    // A second press before the scene has changed would otherwise ask for the main menu again.
    if (leaving_) return;
    leaving_ = true;
    orv::AudioServer::get().set_bus_volume_db(kEnginesBus, 0.0f);
    if (tree()) tree()->change_scene(scenes::kMainMenu);
}

// --- every frame -----------------------------------------------------------------------------

void Scn_Hangar::_process(double delta) {
    press_door(delta);
    type_texts(delta);
    run_bars(delta);
    work_tick(delta);
    run_repair(delta);
}

// --- properties ------------------------------------------------------------------------------

const orv::PropertyTable<orv::Node>& Scn_Hangar::properties() const {
    using P = orv::Props<Scn_Hangar>;
    // Built once and shared by all instances, with the base class's table behind it. The entries
    // are read-only, so the flags can be watched by name but are changed only through the screen's
    // own code.
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(), {
                                 P::read_only("tscn_Name", [](const Scn_Hangar& s) { return s.tscn_Name; }),
                                 P::read_only("idx", [](const Scn_Hangar& s) { return s.idx; }),
                                 P::read_only("nome", [](const Scn_Hangar& s) { return s.nome; }),
                                 P::read_only("sobrenome", [](const Scn_Hangar& s) { return s.sobrenome; }),
                                 P::read_only("canCall", [](const Scn_Hangar& s) { return s.canCall; }),
                                 P::read_only("canPlay", [](const Scn_Hangar& s) { return s.canPlay; }),
                                 P::read_only("canfix", [](const Scn_Hangar& s) { return s.canfix; }),
                             });
    return table;
}

}  // namespace orvanta
