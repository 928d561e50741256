#include "game/gplay/hud/TuTorialPanel.h"

#include "game/data/game_manager.h"
#include "game/gplay/arrival/flight_end.h"
#include "game/gplay/hud/CheckList.h"
#include "game/gplay/hud/MSSG.h"
#include "game/gplay/hud/UIControl.h"
#include "game/gplay/scene/Scn_Scene.h"
#include "game/node_helpers.h"
#include "game/plane/parts/FS.h"
#include "orv/input.h"
#include "orv/log.h"
#include "orv/properties.h"
#include "orv/scene_file.h"
#include "orv/scene_tree.h"
#include "orv/translation.h"
#include "orv/ui/controls.h"
#include "orv/ui/range.h"

namespace orvanta {

namespace t = tutorial;

TuTorialPanel::TuTorialPanel() {
    text_typer_.setup.timing.tick = kTypeTick;
    text_typer_.setup.timing.pauses = true;
    title_typer_.setup.timing.tick = kTypeTick;
    title_typer_.setup.timing.pauses = false;
}
TuTorialPanel::~TuTorialPanel() = default;

orv::Label* TuTorialPanel::title_label() const { return dynamic_cast<orv::Label*>(title_.get()); }
orv::RichTextLabel* TuTorialPanel::text_label() const {
    return dynamic_cast<orv::RichTextLabel*>(text_.get());
}

FS* TuTorialPanel::plane() const { return dynamic_cast<FS*>(plane_.get()); }

void TuTorialPanel::_ready() {
    title_ = handle_to<orv::Control>(find_node("LabelTitle"));
    text_ = handle_to<orv::Control>(find_node("LabelTexto"));
    key_box_ = handle_to<orv::Control>(find_node("KeyBox"));
    key_ = handle_to<orv::Control>(find_node("Key"));
    if (!title_ || !text_) orv::log_warn("tutorial: no LabelTitle or LabelTexto in " + name());
    title_typer_.ready(*this, title_.get());
    text_typer_.ready(*this, text_.get());
    pause_label_ = handle_to<orv::Node>(top_node(this, "PauseLabel"));
    xp_place_ = handle_to<orv::Node>(top_node(this, "XP_Instancer"));
    ui_control_ = handle_to<orv::Node>(top_node(this, "UIControl"));
    mssg_ = handle_to<orv::Node>(scene_node_named(this, "MSSG"));
    world_ = handle_to<orv::Node>(scene_node_named(this, "World"));
    if (auto* close = dynamic_cast<orv::Button*>(find_node("CLoseBtn")))
        close->pressed.connect(this, [this] { close_panel(); });
}

void TuTorialPanel::close_panel() {
    flight_key_sound(this);
    hide();
}

void TuTorialPanel::show_step_text(int step, const std::string& key) {
    show();
    if (auto* title = title_label()) {
        title->set_text(orv::tr(t::title_key(step)));
        set_reveal_visible(*title, 0);
    }
    if (auto* text = text_label()) {
        text->clear();
        text->add_text(orv::tr(t::text_key(step)));
        set_reveal_visible(*text, 0);
    }
    set_shown(key_box_.get(), !key.empty());
    set_text(key_.get(), key);
    no_text_yet = false;
}

t::Watch TuTorialPanel::watch() const {
    t::Watch w;
    const GameManager* g = gm(this);
    if (const FS* p = plane()) {
        w.flaps = p->currentFlap;
        w.push = p->push;
        w.knots = p->speedKNT;
        w.alt = p->alt;
    }
    if (g) {
        const auto* box = dynamic_cast<const MSSG*>(mssg_.get());
        w.complied = box && t::training_complied(box->anguloToWP, g->setHDG, g->setAlt, box->altitude);
        w.copilot_on = g->CoPilot_Mode;
        w.current_wp = g->currentWP;
        if (const Route* r = g->_dataRoutes.at(g->route_selected))
            w.waypoint_count = static_cast<int>(r->WAYPOINTS.size());
        w.phone = g->mobile;
    }
    if (const orv::Input* in = input()) w.gear_released = in->is_action_just_released("gear");
    w.step7_clock = step7_clock;
    return w;
}

void TuTorialPanel::set_freeze(bool on) {
    if (GameManager* g = gm(this)) g->arrivePause = on;
}

void TuTorialPanel::set_pause_label(t::PauseLabel mode) {
    if (mode == t::PauseLabel::Keep) return;
    bool on = false;
    if (mode == t::PauseLabel::AsFrozen) {
        // The phone's button pad covers the label's place; on a computer it is never on screen.
        auto* pad = dynamic_cast<orv::CanvasItem*>(scene_node_named(this, "Panel-SK"));
        on = !(pad && pad->is_visible_in_tree());
    }
    set_shown(pause_label_.get(), on);
}

void TuTorialPanel::set_throttle(double value) {
    if (FS* p = plane()) p->push = value;
    if (auto* ui = dynamic_cast<UIControl*>(ui_control_.get()))
        if (orv::HSlider* s = ui->push_slider.get()) s->set_value(value);
}

void TuTorialPanel::apply(const t::StepFrame& f) {
    if (f.throttle_zero) set_throttle(0.0);
    if (f.pitch_zero)
        if (FS* p = plane()) p->pitch = 0.0;
    if (f.freeze != t::Freeze::Keep) set_freeze(f.freeze == t::Freeze::On);
    set_pause_label(f.label);
}

void TuTorialPanel::grant_xp() {
    if (orv::Node* place = xp_place_.get()) {
        if (auto icon = orv::instantiate_scene(kXpIconScene)) place->add_child(std::move(icon));
    } else {
        orv::log_warn("tutorial: no XP_Instancer in the top layer; no XP icon");
    }
    if (GameManager* g = gm(this)) g->addXP(xpToGain, true);
    xp_granted_ += xpToGain;
}

void TuTorialPanel::go_on(const t::Advance& a) {
    if (!a.tick.empty())
        if (auto* list = dynamic_cast<CheckList*>(scene_node_named(this, "CheckList")))
            list->set_param(a.tick);
    if (a.unfreeze) {
        set_freeze(false);
        set_pause_label(t::PauseLabel::Hidden);
    }
    instruct_STEP = a.next;
    if (a.xp) grant_xp();
    if (a.text) show_step_text(instruct_STEP, a.key);
    if (a.start_final) final_clock = 1e-9;  // above 0: the count to the card runs
}

void TuTorialPanel::open_card() {
    set_freeze(true);
    set_shown(top_node(this, "AchievePanel"), true);
}

void TuTorialPanel::_process(double delta) {
    // The panel sits in every flight's HUD; only the training flight runs it.
    const GameManager* g = gm(this);
    if (!g || !g->trainingSession) return;
    // 1. Nothing until the plane is in the world.
    if (!plane_) {
        orv::Node* w = world_.get();
        if (!w) world_ = handle_to<orv::Node>(w = scene_node_named(this, "World"));
        orv::Node* p = w ? w->find_child("player") : nullptr;
        if (!dynamic_cast<FS*>(p)) return;
        plane_ = p->handle();
    }
    FS* p = plane();
    if (!p) return;
    // 2. The first text, once, after the start delay.
    start_clock += delta;
    if (start_clock > t::kFirstTextDelay && no_text_yet && instruct_STEP <= t::kLastStep)
        show_step_text(instruct_STEP, std::string());
    // 3. Typewriter: the text pauses as the message box does, the title does not.
    text_typer_.update(delta, text_.get());
    title_typer_.update(delta, title_.get());
    // 4. Grounded before the NAV is set: the plane waits.
    if (p->grounded && instruct_STEP == 1) set_freeze(true);
    // 5. The count to the card; the steps are over.
    if (final_clock > 0) {
        final_clock += delta;
        if (final_clock > t::kFinalDelay) open_card();
        return;
    }
    // 6. The step machine.
    if (instruct_STEP < t::kFirstStep || instruct_STEP > t::kLastStep) return;
    if (instruct_STEP == 7) step7_clock += delta;
    const t::Watch w = watch();
    apply(t::step_frame(instruct_STEP, w));
    if (auto a = t::step_goal(instruct_STEP, w)) go_on(*a);
}

const orv::PropertyTable<orv::Node>& TuTorialPanel::properties() const {
    using P = orv::Props<TuTorialPanel>;
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(),
        {
            P::field("instruct_STEP", &TuTorialPanel::instruct_STEP),
            P::field("subCounter", &TuTorialPanel::subCounter),
            P::field("xpToGain", &TuTorialPanel::xpToGain),
            P::read_only("xpGranted", [](const TuTorialPanel& s) { return s.xp_granted(); }),
        });
    return table;
}

}  // namespace orvanta
