#include "game/gplay/hud/UIControl.h"

#include <cmath>
#include <iterator>

#include "game/data/game_manager.h"
#include "game/gplay/chat/PassengerChat.h"
#include "game/gplay/hud/CheckList.h"
#include "game/gplay/hud/MSSG.h"
#include "game/gplay/hud/rules/hud_compliance.h"
#include "game/gplay/scene/Scn_Scene.h"
#include "game/managers/playList.h"
#include "game/node_helpers.h"
#include "game/plane/model/flight_state.h"
#include "game/text/rules/palette.h"
#include "game/text/screen_sound.h"
#include "orv/audio/audio_stream_player.h"
#include "orv/input.h"
#include "orv/input_event.h"
#include "orv/log.h"
#include "orv/scene3d/node3d.h"
#include "orv/scene_tree.h"
#include "orv/ui/controls.h"
#include "orv/ui/gui.h"
#include "orv/ui/range.h"

namespace orvanta {

namespace {

// What the fields read when nothing has been carried in, and after a clear.
constexpr const char* kNoADF = "000";
constexpr const char* kNoCourse = "0";
constexpr const char* kStartAlt = "5000";
constexpr const char* kNoHDG = "0";
constexpr int kStartAltSteps = 200;  // 5000 ft in steps of 25 ft

constexpr const char* kFieldButtons[4] = {"btn_ADF", "btn_Course", "btn_Alt", "btn_HDG"};

}  // namespace

UIControl::UIControl() = default;
UIControl::~UIControl() = default;

// --- lookups -----------------------------------------------------------------------

Scn_Scene* UIControl::scene() const { return dynamic_cast<Scn_Scene*>(root_.get()); }

orv::Node* UIControl::hud(const char* name) const {
    orv::Node* root = scene_root();
    return root ? root->find_node(name) : nullptr;
}

orv::Node* UIControl::top_bar(const char* name) const {
    orv::Node* bar = find_child("TopBar");
    return bar ? bar->find_child(name) : nullptr;
}

orv::Node* UIControl::world() const {
    if (Scn_Scene* s = scene(); s && s->world.valid()) return s->world.get();
    return world_.get();
}

FlightState* UIControl::plane() const { return dynamic_cast<FlightState*>(player_.get()); }

CheckList* UIControl::check_list() const {
    if (Scn_Scene* s = scene(); s && s->check_list.valid()) return s->check_list.get();
    return dynamic_cast<CheckList*>(hud("CheckList"));
}

MSSG* UIControl::message_box() const { return dynamic_cast<MSSG*>(hud("MSSG")); }

bool UIControl::pad_connected() const { return input() && !input()->connected_pads().empty(); }

void UIControl::click() {
    if (Scn_Scene* s = scene()) {
        s->keySound();
        return;
    }
    if (orv::Node* root = scene_root()) orvanta::keySound(root, game_random(this));
}

void UIControl::set_tutorial_step(int sub) {
    const GameManager* g = gm(this);
    if (!g || !g->trainingSession) return;
    // The tutorial panel reads which control the pilot used last.
    if (orv::Node* tut = hud("TuTorialPanel"))
        if (!tut->set_property("subCounter", sub)) tut->set_extra_property("subCounter", sub);
}

void UIControl::focus(orv::Node* target) {
    if (auto* c = dynamic_cast<orv::Control*>(target)) c->grab_focus();
}

void UIControl::focus_if_ui(orv::Node* target) {
    const GameManager* g = gm(this);
    if (pad_connected() && g && g->usingUI) focus(target);
}

std::string& UIControl::field_text(NavField f) {
    switch (f) {
        case NavField::ADF:
            return adfString;
        case NavField::Course:
            return courseString;
        case NavField::Alt:
            return altString;
        default:
            return hdgString;
    }
}

std::string& UIControl::field_backup(NavField f) {
    switch (f) {
        case NavField::ADF:
            return adfBackup;
        case NavField::Course:
            return courseBackup;
        case NavField::Alt:
            return altBackup;
        default:
            return hdgBackup;
    }
}

void UIControl::set_fields(const std::string& adf, const std::string& course, const std::string& alt,
                           const std::string& hdg, bool backups) {
    adfString = adf;
    courseString = course;
    altString = alt;
    hdgString = hdg;
    if (!backups) return;
    adfBackup = adf;
    courseBackup = course;
    altBackup = alt;
    hdgBackup = hdg;
}

void UIControl::show_keyboard(bool on) { set_shown(keyboard_.get(), on); }

// --- set-up ------------------------------------------------------------------------

void UIControl::connect(orv::Node* n, void (UIControl::*handler)()) {
    if (auto* b = dynamic_cast<orv::Button*>(n))
        b->pressed.connect(this, [this, handler] { (this->*handler)(); });
}

void UIControl::connect_key(orv::Node* n, char c) {
    if (auto* b = dynamic_cast<orv::Button*>(n)) b->pressed.connect(this, [this, c] { key(c); });
}

void UIControl::connect_hold(orv::Node* n, const char* action, void (UIControl::*on_release)()) {
    auto* b = dynamic_cast<orv::Button*>(n);
    if (!b || hold_count_ >= static_cast<int>(std::size(holds_))) return;
    const int i = hold_count_++;
    holds_[i].button = b->handle_as<orv::Button>();
    holds_[i].action = action;
    b->button_down.connect(this, [this, i] {
        Hold& h = holds_[i];
        if (orv::Input* in = input()) in->action_press(h.action);
        h.active = true;
        if (FlightState* p = plane(); p && std::string_view(h.action) == "brake") p->stabilize = false;
    });
    b->button_up.connect(this, [this, i, on_release] {
        Hold& h = holds_[i];
        if (h.active && input()) input()->action_release(h.action);
        h.active = false;
        if (on_release) (this->*on_release)();
    });
}

void UIControl::bind() {
    root_ = {};
    for (orv::Node* n = parent(); n; n = n->parent())
        if (dynamic_cast<Scn_Scene*>(n)) {
            root_ = n->handle();
            break;
        }
    if (!root_) {
        orv::Node* top = screen_root_of(this);
        root_ = top ? top->handle() : handle();
    }

    if (orv::Node* w = hud("World")) world_ = w->handle();
    adf_panel_ = handle_to<orv::CanvasItem>(find_child("ADFPanel"));
    keyboard_ = handle_to<orv::CanvasItem>(find_child("KeyBoard"));
    notebook_ = handle_to<orv::CanvasItem>(hud("Notebook"));
    notebook_inner_ = notebook_ ? handle_to<orv::CanvasItem>(notebook_->find_child("Inner"))
                                : orv::Handle<orv::CanvasItem>();
    adf_set_btn_ = handle_to<orv::Button>(top_bar("adf_set"));
    btn_nada_ = handle_to<orv::Button>(hud("BtnNada"));
    adf_icon_ = handle_to<orv::TextureRect>(top_bar("ADFIcon"));
    cp_icon_ = handle_to<orv::TextureRect>(top_bar("CPIcon"));
    push_slider = handle_to<orv::HSlider>(hud("pushSlider"));
    if (!adf_panel_ || !keyboard_) orv::log_warn("HUD: no NAV panel or keypad under " + name());

    orv::Node* panel = adf_panel_.get();
    for (int i = 0; i < 4; ++i) {
        orv::Node* b = panel ? panel->find_child(kFieldButtons[i]) : nullptr;
        value_labels_[i] = handle_to<orv::Label>(b ? b->find_child("Value") : nullptr);
        const NavField f = static_cast<NavField>(i + 1);
        if (auto* btn = dynamic_cast<orv::Button*>(b))
            btn->pressed.connect(this, [this, f] { field_button(f); });
    }
    btn_adf_ = handle_to<orv::Button>(panel ? panel->find_child("btn_ADF") : nullptr);
    btn_course_ = handle_to<orv::Button>(panel ? panel->find_child("btn_Course") : nullptr);
    if (panel) {
        connect(panel->find_child("acccept"), &UIControl::accept);
        connect(panel->find_child("cancelAll"), &UIControl::reset_all);
        connect(panel->find_child("cleanAll"), &UIControl::clean_all);
    }
    if (orv::Node* keys = keyboard_.get()) {
        for (char c = '0'; c <= '9'; ++c) connect_key(keys->find_child(std::string(1, c)), c);
        connect_key(keys->find_child("point"), '.');
        connect(keys->find_child("cancel"), &UIControl::key_cancel);
        connect(keys->find_child("Enter"), &UIControl::key_enter);
    }

    connect(top_bar("adf_set"), &UIControl::adf_set);
    connect(top_bar("ppl_btn"), &UIControl::toggle_notebook);
    connect(top_bar("music_btn"), &UIControl::toggle_music);
    connect(top_bar("hud_btn"), &UIControl::toggle_check_list);
    // The notebook's own close button carries the top bar's name.
    if (orv::Node* nb = notebook_.get()) {
        connect(nb->find_child("ppl_btn"), &UIControl::toggle_notebook);
        connect(nb->find_child("talk_btn"), &UIControl::talk_to_passenger);
    }

    if (orv::Node* pad = hud("Panel-SK")) {
        connect(pad->find_child("Gear_btn"), &UIControl::gear_button);
        connect(pad->find_child("flpUP"), &UIControl::flap_up);
        connect(pad->find_child("flpDW"), &UIControl::flap_down);
        connect_hold(pad->find_child("brk_btn"), "brake", &UIControl::brake_released);
    }
    if (orv::Node* pad = hud("Panel-SK2")) {
        connect_hold(pad->find_child("rpm_up_btn"), "pushUP");
        connect_hold(pad->find_child("rpm_dw_btn"), "pushDW");
    }
    if (orv::HSlider* s = push_slider.get()) {
        s->value_changed.connect(this, [this](double v) { slider_changed(v); });
        s->gui_pressed.connect(this, [this] { uiPushing = true; });
    }
}

void UIControl::set_up_for_mode() {
    GameManager* g = gm(this);
    if (!g) return;
    // 1-2. What the left column shows for the flight and the device.
    if (!g->trainingSession) set_shown(hud("adf_ui"), false);
    // The training flight's hint on tuning the beacon stands apart from the
    // dial, which frees itself outside cargo flights.
    set_shown(hud("adf_hint"), g->trainingSession);
    if (g->mobile) {
        orv::Node* status = hud("Screen");
        set_shown(status, false);
        if (status) set_shown(status->get_node("HBox/VBoxC"), false);
        if (!pad_connected()) set_shown(top_bar("info_btn"), false);
        if (g->cargo) {
            set_shown(hud("CheckList"), false);
            set_shown(hud("adf_ui"), true);
            set_shown(status, true);
        }
    }
    // 4. The NAV panel and the keypad start closed.
    set_shown(adf_panel_.get(), false);
    show_keyboard(false);

    // 5-6. Route and training flights carry passengers and an ATC plan.
    std::string route_label;
    if (!g->freeFlightMode) {
        set_shown(top_bar("ppl_btn"), true);
        if (g->ATCMode) {
            // ATC gives headings and altitudes; the beacon and course come from the plan.
            adf_locked_ = true;
            for (orv::Button* b : {btn_adf_.get(), btn_course_.get()}) {
                if (!b) continue;
                b->set_disabled(true);
                // Drawn faded with its value, so the locked field reads as locked.
                b->set_modulate({1.0f, 1.0f, 1.0f, 0.5f});
            }
        }
        if (orv::Node* nb = notebook_.get()) {
            set_text(nb->find_node("occupancy"),
                     std::to_string(static_cast<long long>(g->occupancyRate)) + "%");
            set_text(nb->find_node("passengers"), std::to_string(g->passagersCount) + " pssgrs");
        }
        const auto& routes = g->routes();
        if (g->route_selected >= 0 && static_cast<size_t>(g->route_selected) < routes.size()) {
            const auto& r = routes[static_cast<size_t>(g->route_selected)];
            route_label = r.START + " to " + r.END;
        }
    } else {
        set_shown(top_bar("ppl_btn"), false);
    }
    set_text(adf_panel_ ? adf_panel_->find_child("LabelTO") : nullptr, route_label);
}

void UIControl::_ready() {
    bind();
    if (const GameManager* g = gm(this))
        set_fields(g->setADF, g->setCourse, std::to_string(g->setAlt * 25), std::to_string(g->setHDG), false);
    else
        set_fields(kNoADF, kNoCourse, kStartAlt, kNoHDG, false);
    set_up_for_mode();
    refresh_labels();
}

// --- NAV panel and keypad ----------------------------------------------------------

void UIControl::adf_set() {
    click();
    orv::CanvasItem* panel = adf_panel_.get();
    if (!panel) return;
    panel->set_visible(!panel->visible());
    if (panel->visible()) {
        // The co-pilot may have turned the plane since the panel was last open.
        if (const GameManager* g = gm(this)) hdgString = std::to_string(g->setHDG);
        if (pad_connected()) focus(panel->find_child("btn_HDG"));
    } else {
        show_keyboard(false);
    }
    set_tutorial_step(1);
}

void UIControl::field_button(NavField field) {
    click();
    keyboard_entry = static_cast<int>(field);
    field_backup(field) = field_text(field);
    field_text(field).clear();
    orv::CanvasItem* keys = keyboard_.get();
    if (!keys) return;
    if (!keys->visible()) {
        keys->show();
        if (pad_connected()) focus(keys->find_child("cancel"));
    } else {
        keys->hide();
        if (pad_connected() && adf_panel_) focus(adf_panel_->find_child("acccept"));
    }
}

void UIControl::key(char c) {
    click();
    const NavField f = static_cast<NavField>(keyboard_entry);
    if (f == NavField::None) return;
    // Each field takes only the characters its value can have; more keys are ignored.
    type_into_field(field_text(f), f, c);
}

void UIControl::key_cancel() {
    click();
    const NavField f = static_cast<NavField>(keyboard_entry);
    if (f != NavField::None) field_text(f) = field_backup(f);
    show_keyboard(false);
}

void UIControl::key_enter() {
    click();
    show_keyboard(false);
    if (pad_connected() && adf_panel_) focus(adf_panel_->find_child("acccept"));
    const GameManager* g = gm(this);
    if (!g || !g->trainingSession) return;
    const MSSG* box = message_box();
    const Scn_Scene* s = scene();
    const int atc_heading =
        s ? static_cast<int>(std::lround(s->angulo)) : (box ? whole_number_of(box->anguloToWP) : 0);
    if (same_heading(whole_number_of(hdgString), atc_heading) && box && altString == box->altitude)
        set_tutorial_step(2);
}

void UIControl::accept() {
    click();
    GameManager* g = gm(this);
    if (g) {
        const NavCommit c = nav_commit(adfString, courseString, altString, hdgString);
        g->setADF = c.setADF;
        g->setCourse = c.setCourse;
        g->setAlt = c.setAlt;
        g->setHDG = c.setHDG;
        orv::Node* w = world();
        orv::Node* beacon = find_beacon(w ? w->find_child("ADF") : nullptr, g->setADF);
        g->adf = beacon ? beacon->handle() : orv::Handle<orv::Node>();
        if (auto* b3 = dynamic_cast<orv::Node3D*>(beacon))
            g->adfPosition = {b3->position().x, b3->position().z};
    }
    adfBackup.clear();
    courseBackup.clear();
    set_shown(adf_panel_.get(), false);
    show_keyboard(false);
    if (orv::Node* cam = top_bar("cam_btn")) focus_if_ui(cam);
    set_tutorial_step(0);
}

void UIControl::reset_all() {
    click();
    GameManager* g = gm(this);
    // Where ATC plans the flight the ADF field cannot be typed, so resetting it
    // to "000" would leave no way to tune the beacon again for the rest of the
    // flight. There, as in training, the beacon and course stay as they are;
    // the next accept finds the beacon again.
    const bool keep_adf = adf_locked_ || (g && g->trainingSession);
    if (!keep_adf) {
        if (g) {
            g->setADF = kNoADF;
            g->setCourse = kNoCourse;
        }
        adfString = adfBackup = kNoADF;
        courseString = courseBackup = kNoCourse;
    }
    if (g) {
        g->adf = {};
        g->setAlt = kStartAltSteps;
        g->setHDG = 0;
    }
    altString = altBackup = kStartAlt;
    hdgString = hdgBackup = kNoHDG;
    set_shown(adf_panel_.get(), false);
    show_keyboard(false);
}

void UIControl::clean_all() {
    click();
    // Fields that cannot be typed keep their text, for the same reason as in reset.
    if (!adf_locked_) {
        adfString = adfBackup = kNoADF;
        courseString = courseBackup = kNoCourse;
    }
    altString = altBackup = kStartAlt;
    hdgString = hdgBackup = kNoHDG;
}

// --- cockpit buttons ---------------------------------------------------------------

void UIControl::toggle_notebook() {
    click();
    if (orv::CanvasItem* nb = notebook_.get()) nb->set_visible(!nb->visible());
    if (orv::CanvasItem* in = notebook_inner_.get()) in->set_visible(!in->visible());
}

void UIControl::talk_to_passenger() {
    toggle_notebook();
    if (auto* chat = dynamic_cast<PassengerChat*>(hud("PassengerChat"))) chat->open();
}

void UIControl::toggle_music() {
    click();
    auto* music = dynamic_cast<orv::AudioStreamPlayer*>(tree() ? tree()->global("BgMusic") : nullptr);
    if (!music) return;
    if (!music->is_stream_paused()) {
        music->set_stream_paused(true);
        return;
    }
    if (auto* list = dynamic_cast<playList*>(music)) list->changeMusic();
    music->set_stream_paused(false);
}

void UIControl::toggle_check_list() {
    click();
    auto* list = dynamic_cast<orv::CanvasItem*>(check_list());
    if (!list) return;
    const GameManager* g = gm(this);
    const bool phone = g && g->mobile;
    glm::vec4 m = list->modulate();
    const bool was_shown = m.a == 1.0f;
    m.a = was_shown ? 0.0f : 1.0f;
    list->set_modulate(m);
    // On a phone the status panel takes the check list's place: the list
    // put away gives up its room in the column (see fit_phone_column).
    if (phone) {
        set_shown(list, !was_shown);
        set_shown(hud("Screen"), was_shown);
    }
}

void UIControl::fit_phone_column() {
    const GameManager* g = gm(this);
    if (!g || !g->mobile) return;
    // Whoever fades the check list out (the flight's set-up, the flight model
    // after take-off), the faded list leaves its room to the status panel, so
    // that the panel does not slide down into the phone's button pad.
    auto* list = dynamic_cast<orv::CanvasItem*>(check_list());
    if (list && list->visible() && list->modulate().a <= 0.0f) list->hide();
}

void UIControl::pad_button_done() {
    set_shown(hud("Panel-SK"), false);
    focus_if_ui(hud("SK_btn"));
}

void UIControl::gear_button() {
    click();
    if (FlightState* p = plane()) p->stabilize = false;
    // The gear toggles on a release of its action: press and release at once.
    if (orv::Input* in = input()) {
        in->action_press("gear");
        in->action_release("gear");
    }
    pad_button_done();
    set_tutorial_step(0);
}

void UIControl::flap_up() {
    click();
    if (FlightState* p = plane()) p->stabilize = false;
    // One press, the single flap step a key gives.
    if (orv::Input* in = input()) {
        in->action_press("flap_inc");
        in->action_release("flap_inc");
    }
    pad_button_done();
    set_tutorial_step(0);
}

void UIControl::flap_down() {
    click();
    if (FlightState* p = plane()) p->stabilize = false;
    if (orv::Input* in = input()) {
        in->action_press("flap_dec");
        in->action_release("flap_dec");
    }
    pad_button_done();
}

void UIControl::brake_released() {
    if (FlightState* p = plane()) p->stabilize = false;
    pad_button_done();
}

void UIControl::slider_changed(double value) {
    const GameManager* g = gm(this);
    orv::HSlider* s = push_slider.get();
    if (!g || !g->mobile || !uiPushing || !s || !s->is_visible_in_tree()) return;
    if (FlightState* p = plane()) p->push = value;
}

// --- per frame ---------------------------------------------------------------------

void UIControl::release_holds() {
    orv::Input* in = input();
    for (int i = 0; i < hold_count_; ++i) {
        Hold& h = holds_[i];
        // A finger that slides off the button never completes its release: let go here.
        if (h.active && (!h.button || !h.button->is_held())) {
            if (in) in->action_release(h.action);
            h.active = false;
        }
    }
}

void UIControl::_input(orv::InputEvent& event) {
    // The slider takes the press itself; the lift of the finger (or button) ends the drag wherever it
    // happens.
    // Of the fingers, only the one holding the slider ends it: another finger
    // tapping a button meanwhile leaves the throttle in the first one's hand.
    const bool mouse_lift =
        event.type == orv::InputEventType::MouseButton && event.button == 1 && !event.pressed;
    bool finger_lift = event.type == orv::InputEventType::Touch && !event.pressed && !event.is_drag;
    if (finger_lift)
        if (const orv::Gui* gui = orv::Gui::of(tree()))
            finger_lift = gui->touch_holder(event.finger) == push_slider.get();
    if (mouse_lift || finger_lift) uiPushing = false;
}

void UIControl::refresh_nav_button() {
    if (!canCheck) return;
    const GameManager* g = gm(this);
    if (orv::Button* b = adf_set_btn_.get()) {
        const bool on = !g || g->RadioCompassMode;
        b->set_disabled(!on);
        glm::vec4 m = b->modulate();
        m.a = on ? 1.0f : 0.5f;
        b->set_modulate(m);
    }
    canCheck = false;
}

void UIControl::refresh_labels() {
    const std::string* texts[4] = {&adfString, &courseString, &altString, &hdgString};
    // The field being typed stands out while the keypad is open.
    const bool typing = keyboard_ && keyboard_->visible();
    for (int i = 0; i < 4; ++i) {
        orv::Label* l = value_labels_[i].get();
        if (!l) continue;
        l->set_text(*texts[i]);
        l->set_font_color(
            hex_color(typing && keyboard_entry == i + 1 ? GameManager::textVibe : GameManager::textInfo));
    }
}

void UIControl::refresh_icons() {
    const GameManager* g = gm(this);
    if (!g) return;
    const int adf_on = g->adf.valid() ? 1 : 0;
    if (orv::TextureRect* t = adf_icon_.get(); t && adf_on != adf_icon_state_) {
        t->set_texture_path(std::string(kIconFolder) + (adf_on ? "icon_ADFon.png" : "icon_ADFoff.png"));
        adf_icon_state_ = adf_on;
    }
    const int cp_on = g->CoPilot_Mode ? 1 : 0;
    if (orv::TextureRect* t = cp_icon_.get(); t && cp_on != cp_icon_state_) {
        t->set_texture_path(std::string(kIconFolder) + (cp_on ? "icon_CPon.png" : "icon_CPoff.png"));
        cp_icon_state_ = cp_on;
    }
}

bool UIControl::atc_complied() const {
    const GameManager* g = gm(this);
    const MSSG* box = message_box();
    if (!g || !box) return false;
    return orvanta::atc_complied(box->anguloToWP, g->setHDG, altString, box->altitude);
}

void UIControl::run_compliance() {
    GameManager* g = gm(this);
    MSSG* box = message_box();
    if (!g || !box || !orvanta::atc_complied(box->anguloToWP, g->setHDG, altString, box->altitude)) return;
    g->ajusteON = true;
    // Without a scene controller (a bare HUD) the box itself tells whether it holds an instruction.
    const Scn_Scene* s = scene();
    const bool waiting = s ? s->wp_mssg : box->showing_atc();
    if (waiting) {
        g->usaTimer = false;
        box->hide_panel();
        box->counter = false;
        box->timerK2 = 0.0;
        if (CheckList* cl = check_list()) cl->set_param("NAV");
    } else {
        g->usaTimer = true;
    }
}

void UIControl::_process(double) {
    release_holds();
    fit_phone_column();
    if (!player_) {
        orv::Node* w = world();
        orv::Node* p = w ? w->find_child("player") : nullptr;
        if (!p) return;
        player_ = p->handle();
    }
    refresh_nav_button();
    refresh_labels();
    refresh_icons();
    run_compliance();

    GameManager* g = gm(this);
    orv::Input* in = input();
    if (g && in && in->is_action_just_released("usingUI")) {
        g->usingUI = !g->usingUI;
        if (pad_connected()) focus(g->usingUI ? top_bar("Quit") : btn_nada_.get());
    }
    if (!pad_connected()) focus(btn_nada_.get());
    if (g && g->mobile && g->umobCTRL && !uiPushing)
        if (orv::HSlider* s = push_slider.get(); s && plane()) s->set_value(plane()->push);
}

}  // namespace orvanta
