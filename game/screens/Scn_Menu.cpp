#include "game/screens/Scn_Menu.h"

#include <algorithm>

#include "game/data/crew_generators.h"
#include "game/data/crew_records.h"
#include "game/data/game_manager.h"
#include "game/data/scene_paths.h"
#include "game/localize/language.h"
#include "game/panels/MenuTerminal.h"
#include "game/screens/StatsPage.h"
#include "game/screens/rules/menu_rules.h"
#include "game/screens/screen_helpers.h"
#include "game/text/SimpleMssg.h"
#include "game/text/screen_sound.h"
#include "orv/audio/audio_server.h"
#include "orv/input.h"
#include "orv/log.h"
#include "orv/os.h"
#include "orv/properties.h"
#include "orv/scene_tree.h"
#include "orv/translation.h"
#include "orv/ui/gui.h"

namespace orvanta {

namespace {

int save_int(const orv::Value& data, const char* key) {
    int v = 0;
    if (data.is_object() && data.contains(key)) orv::value_to_int(data[key], v);
    return v;
}

bool save_text_empty(const orv::Value& data, const char* key) {
    if (!data.is_object() || !data.contains(key)) return true;
    const orv::Value& v = data[key];
    return !v.is_string() || v.get<std::string>().empty();
}

}  // namespace

void Scn_Menu::connect_button(const std::string& name, void (Scn_Menu::*handler)()) {
    auto* b = dynamic_cast<orv::Button*>(find_node(name));
    if (!b) return;
    b->pressed.connect(this, [this, handler] { (this->*handler)(); });
}

void Scn_Menu::_enter_tree() {
    // The language first, so that every text of the screen types in it from
    // its own set-up on (children are set up before this root).
    open_career();
}

void Scn_Menu::_ready() {
    GameManager* g = gm();
    BadNumbers = {0};
    if (g) BadNumbers.push_back(save_int(g->data, "company_ID"));

    // 1. Released pause.
    if (tree()) tree()->set_paused(false);
    if (g) g->arrivePause = false;
    // 2. No quit button on iOS.
    if (g && g->mobile && !g->droid) {
        show_node(find_node("Quit_btn"), false);
        show_node(find_node("QuitLabel"), false);
    }
    // 3. The per-flight values of the next flight.
    if (g) g->default_();
    // 4. The language (applied again: something may have changed it since the screen entered the tree).
    apply_saved_language(this);
    // 5. The airliners of the fleet.
    get_Fleet_List();
    // 6. The game date.
    if (auto* date = get_node_as<orv::Label>(kDateLabel); date && g) date->set_text(g->get_the_day());
    // 7. The music level; the start screen kept the bus silent until now.
    if (g) {
        double db = 0.0;
        orv::Value level = saved_option(this, "dbmusic");
        if (level.is_number()) db = level.get<double>();
        orv::AudioServer::get().set_bus_mute("Music", false);
        orv::AudioServer::get().set_bus_volume_db("Music", static_cast<float>(db));
    }
    // 8. The music stops while the game is paused.
    if (tree())
        if (orv::Node* music = tree()->global("BgMusic")) music->set_pause_mode(orv::PauseMode::Stop);
    // 9. Message and statistics panels hidden; the panel opens on its statistics page.
    show_node(get_node(kMessagePanel), false);
    show_node(get_node(kStatsPanel), false);
    show_node(get_node(kStatsPage), true);
    show_node(get_node(kRankingsPage), false);
    // 10. The player's own figure on the first opening.
    if (g && save_text_empty(g->data, "pilot")) generate_char();
    // 11.
    if (g) g->firstMenu = false;
    // 12.
    set_Rank();
    // 13. The six rivals on the first opening.
    if (g) {
        const orv::Value& npcs =
            g->data.is_object() && g->data.contains("npcs") ? g->data["npcs"] : orv::Value();
        if (!npcs.is_array() || npcs.empty()) generate_npcs();
    }
    // 14. The game controllers, once the screen stands.
    call_deferred([this] { get_Controles(); });
    // 15.
    set_safe_Area();
    // The player's airline flies its colours in the header.
    const int company = g ? save_int(g->data, "company_ID") : 0;
    if (auto* logo = get_node_as<orv::TextureRect>("Header/Logo"); logo && company >= 1 && company <= 7)
        logo->set_texture_path("Assets/UI/logos/lgo" + std::to_string(company) + ".png");

    connect_button("btn1", &Scn_Menu::_on_btn1_pressed);
    connect_button("btn2", &Scn_Menu::_on_btn2_pressed);
    connect_button("btn3", &Scn_Menu::_on_btn3_pressed);
    connect_button("btn4", &Scn_Menu::_on_btn4_pressed);
    connect_button("btn5", &Scn_Menu::_on_GOFlight_pressed);
    connect_button("GOFlight", &Scn_Menu::_on_GOFlight_pressed);
    connect_button("Settings", &Scn_Menu::_on_Settings_pressed);
    connect_button("Quit_btn", &Scn_Menu::_on_Quit_btn_pressed);
    connect_button("btnRank", &Scn_Menu::_on_btnRank_pressed);
    connect_button("btnClose", &Scn_Menu::_on_btnClose_pressed);
    // The message panel's close button: the one that takes the focus with a
    // game pad closes the panel, so a pad player is never stuck in it.
    connect_button("okay", &Scn_Menu::_on_okay_pressed);
    if (auto* cancel = get_node_as<orv::Button>(std::string(kMessagePanel) + "/btn_cancel"))
        cancel->pressed.connect(this, [this] { _on_okay_pressed(); });
    // btn_goTraining has no effect: training starts from the flight selection.
}

// --- first opening ---------------------------------------------------------------------

void Scn_Menu::generate_char() {
    GameManager* g = gm();
    if (!g) return;
    g->data["pilot"] = orvanta::generate_char(g->rng);
    g->save_game();
}

void Scn_Menu::generate_npcs() {
    GameManager* g = gm();
    if (!g) return;
    const int company = save_int(g->data, "company_ID");
    orv::Value& npcs = save_list(*g, "npcs");
    for (const std::string& record : orvanta::generate_npcs(g->rng, company)) {
        npcs.push_back(record);
        BadNumbers.push_back(read_rival(record).airline);
    }
    g->save_game();
}

void Scn_Menu::get_Fleet_List() {
    if (GameManager* g = gm()) g->fleetList = airliner_slots(*g);
}

void Scn_Menu::set_Rank() {
    GameManager* g = gm();
    if (!g) return;
    g->checkRank();
    if (auto* label = get_node_as<orv::Label>(kRankLabel)) label->set_text(g->playerRank);
    if (auto* icon = get_node_as<orv::TextureRect>(kRankIcon))
        icon->set_texture_path(rank_icon_path(g->playerRank));
}

void Scn_Menu::get_Controles() {
    GameManager* g = gm();
    if (!g || !input()) return;
    g->controllers.clear();
    for (const orv::PadInfo& pad : input()->connected_pads()) g->controllers.push_back(pad.device);
    if (!g->controllers.empty()) {
        if (auto* b = dynamic_cast<orv::Control*>(find_node("btn1"))) b->grab_focus();
        g->umobCTRL = true;
    } else {
        g->umobCTRL = false;
    }
}

void Scn_Menu::set_safe_Area() {
    const float left = safe_left();
    if (left <= 0.0f) return;
    auto* column = get_node_as<orv::Control>(kTerminal);
    if (!column) return;
    const orv::Rect r = column->rect();
    if (left <= r.pos.x) return;
    const float right = r.pos.x + r.size.x;
    column->set_position({left, r.pos.y});
    column->set_size({std::max(0.0f, right - left), r.size.y});
}

// --- every frame -------------------------------------------------------------------------

void Scn_Menu::_process(double /*delta*/) {
    GameManager* g = gm();
    const bool stats_open = node_visible(get_node(kStatsPanel));
    hold_focus_in_stats(stats_open);
    // On a desktop without a game pad the command field always has the
    // keyboard, unless the player took the keys into an open window.
    if (keys_in_window_ && !focus_in_open_window()) keys_in_window_ = false;
    if (g && !g->mobile && g->controllers.empty() && !keys_in_window_)
        if (auto* field = get_node_as<orv::Control>(kCommand); field && !field->has_focus())
            field->grab_focus();
}

void Scn_Menu::_input(orv::InputEvent& event) {
    // Enter is tracked from the events themselves: the command field takes the
    // key before the action map could see it held.
    static const int kReturn = orv::key_from_name("Return");
    static const int kKeypadEnter = orv::key_from_name("Keypad Enter");
    if (stats_keys(event)) {
        event.handled = true;
        return;
    }
    keys_to_window(event);
    if (event.type == orv::InputEventType::Key && !event.echo) {
        if (event.keycode == kReturn) enter_held_ = event.pressed;
        if (event.keycode == kKeypadEnter) keypad_enter_held_ = event.pressed;
    }
    if (!enter_held_ && !keypad_enter_held_) return;
    // Enter on a window's control presses that control, not the typed command.
    if (keys_in_window_) return;
    auto* field = get_node_as<orv::LineEdit>(kCommand);
    if (!field) return;
    const std::string command(first_line(field->text()));
    run_command(command);
    field->clear();
}

bool Scn_Menu::window_open() const {
    for (const char* path : {kStatsPanel, kMessagePanel, kOfferLetter})
        if (node_visible(get_node(path))) return true;
    return false;
}

bool Scn_Menu::focus_in_open_window() const {
    const orv::Gui* gui = orv::Gui::of(tree());
    const orv::Control* focused = gui ? gui->focused() : nullptr;
    if (!focused || !focused->is_visible_in_tree()) return false;
    for (const char* path : {kStatsPanel, kMessagePanel, kOfferLetter}) {
        const orv::Node* window = get_node(path);
        if (node_visible(window) && window->is_ancestor_of(focused)) return true;
    }
    return false;
}

void Scn_Menu::keys_to_window(const orv::InputEvent& event) {
    if (event.type == orv::InputEventType::MouseButton) keys_in_window_ = false;
    if (event.type != orv::InputEventType::Key || !event.pressed || event.echo) return;
    static const int kTab = orv::key_from_name("Tab");
    static const int kEscape = orv::key_from_name("Escape");
    if (event.keycode != kTab && event.keycode != kEscape) return;
    auto* field = get_node_as<orv::Control>(kCommand);
    if (!field || !field->has_focus() || !window_open()) return;
    // The field lets go: the GUI then lands Tab on the window's default
    // control and lets Escape press the window's back button.
    keys_in_window_ = true;
    field->release_focus();
}

void Scn_Menu::run_command(const std::string& command) {
    for (MenuAction action : menu_command_actions(command)) {
        switch (action) {
            case MenuAction::Quit:
                if (tree()) tree()->quit();
                break;
            case MenuAction::Clear:
                clear_terminal();
                break;
            case MenuAction::Stats:
                stats_toggle();
                break;
            case MenuAction::Shop:
                if (tree()) tree()->change_scene(scenes::kBuyPlane);
                break;
            case MenuAction::Office:
                open_office();
                break;
            case MenuAction::Reset:
                if (GameManager* g = gm()) g->delete_data();
                if (tree()) tree()->change_scene(scenes::start_scene());
                break;
            case MenuAction::Flight:
                keySound();
                go_flight();
                break;
            case MenuAction::Hangar:
                keySound();
                go_hangar();
                break;
        }
    }
}

// --- controls ----------------------------------------------------------------------------

void Scn_Menu::_on_btn1_pressed() {
    keySound();
    GameManager* g = gm();
    if (g && g->fleetList.size() > kShopFleetLimit) {
        show_message("K_MNU_MAX", false);
        return;
    }
    open_shop();
}

void Scn_Menu::_on_btn2_pressed() {
    keySound();
    open_office();
}

void Scn_Menu::_on_btn3_pressed() {
    keySound();
    go_hangar();
}

void Scn_Menu::_on_btn4_pressed() { stats_toggle(); }

void Scn_Menu::_on_GOFlight_pressed() {
    keySound();
    go_flight();
}

void Scn_Menu::_on_Settings_pressed() {
    keySound();
    GameManager* g = gm();
    if (!g) return;
    g->office_op = 3;
    g->goScene = scenes::kOffice;
    if (tree()) tree()->change_scene(scenes::kLoading);
}

void Scn_Menu::_on_Quit_btn_pressed() {
    keySound();
    if (tree()) tree()->quit();
}

void Scn_Menu::_on_btnRank_pressed() {
    keySound();
    show_node(get_node(kStatsPage), false);
    show_node(get_node(kRankingsPage), true);
}

void Scn_Menu::_on_btnClose_pressed() {
    show_node(get_node(kStatsPanel), false);
    focus_pad(std::string(kMenuButtons) + "/btn1");
}

void Scn_Menu::_on_okay_pressed() {
    keySound();
    show_node(get_node(kMessagePanel), false);
    // The sale confirmation's button hides with the panel.
    show_node(get_node(std::string(kMessagePanel) + "/btn_confirm"), false);
    focus_pad(std::string(kMenuButtons) + "/btn1");
}

void Scn_Menu::show_message(const std::string& key, bool move_focus) {
    show_node(get_node(kMessagePanel), true);
    if (move_focus) focus_pad(std::string(kMessagePanel) + "/btn_cancel");
    if (auto* panel = get_node_as<SimpleMssg>(kMessage)) {
        panel->mssg = orv::tr(key);
        panel->_call_menu();
    }
}

// --- actions -----------------------------------------------------------------------------

void Scn_Menu::open_shop() {
    if (tree()) tree()->change_scene(scenes::kBuyPlane);
}

void Scn_Menu::open_office() {
    GameManager* g = gm();
    if (!g) return;
    g->goScene = scenes::kOffice;
    if (tree()) tree()->change_scene(scenes::kLoading);
}

void Scn_Menu::go_hangar() {
    GameManager* g = gm();
    if (!g) return;
    if (g->fleetList.empty()) {
        show_message("K_MNU_BUYFIRST");
        return;
    }
    g->goScene = scenes::kHangar;
    if (tree()) tree()->change_scene(scenes::kLoading);
}

void Scn_Menu::go_flight() {
    GameManager* g = gm();
    if (!g) return;
    // Counted from the save at the moment of the press: an ID without a
    // record counts as no airliner.
    if (airliner_slots(*g).empty()) {
        show_message("K_MNU_BUYFIRST");
        return;
    }
    g->trainingSession = false;
    if (tree()) tree()->change_scene(scenes::kSelectPlane);
}

void Scn_Menu::clear_terminal() {
    if (auto* text = get_node_as<MenuTerminal>(kTerminalText)) text->_call_menu();
    show_node(get_node(kStatsPanel), false);
}

void Scn_Menu::hold_focus_in_stats(bool open) {
    if (open == stats_focus_held_) return;
    stats_focus_held_ = open;
    if (!open) {
        for (auto& [control, mode] : held_focus_modes_)
            if (orv::Control* c = control.get()) c->set_focus_mode(mode);
        held_focus_modes_.clear();
        return;
    }
    for (const char* group : {kTerminal, kMenuButtons, "Actions"}) {
        orv::Node* box = get_node(group);
        if (!box) continue;
        for (const auto& child : box->children()) {
            auto* c = dynamic_cast<orv::Control*>(child.get());
            if (!c || c->focus_mode() == orv::FocusMode::None) continue;
            held_focus_modes_.emplace_back(c->handle_as<orv::Control>(), c->focus_mode());
            c->set_focus_mode(orv::FocusMode::None);
        }
    }
}

bool Scn_Menu::stats_keys(orv::InputEvent& event) {
    if (event.type != orv::InputEventType::Key || !event.pressed || event.echo) return false;
    if (!node_visible(get_node(kStatsPanel))) return false;
    auto* field = get_node_as<orv::Control>(kCommand);
    if (!field || !field->has_focus()) return false;
    orv::Input* in = input();
    if (!in) return false;
    if (in->event_is_action_pressed(event, "ui_focus_next") ||
        in->event_is_action_pressed(event, "ui_focus_prev")) {
        // Tab leaves the command field for the window's buttons; the field
        // takes the keyboard back when the window closes.
        if (auto* profile = get_node_as<orv::Control>(std::string(kStatsPage) + "/btnRank2");
            profile && node_visible(profile))
            profile->grab_focus();
        else if (auto* close = get_node_as<orv::Control>(std::string(kStatsPanel) + "/btnClose"))
            close->grab_focus();
        keys_in_window_ = true;
        return true;
    }
    if (in->event_is_action_pressed(event, "ui_cancel")) {
        // The command field keeps Escape from the window's back button.
        _on_btnClose_pressed();
        return true;
    }
    return false;
}

void Scn_Menu::stats_toggle() {
    keySound();
    orv::Node* page = get_node(kStatsPage);
    auto* stats = dynamic_cast<StatsPage*>(page);
    if (stats) stats->set_list();
    orv::Node* panel = get_node(kStatsPanel);
    if (!panel) return;
    if (!node_visible(panel)) {
        show_node(panel, true);
        show_node(page, true);
        show_node(get_node(kRankingsPage), false);
        if (stats) stats->_callStats();
        show_node(get_node(kPlaneCard), false);
        show_node(get_node(kFleetList), true);
        focus_pad(std::string(kStatsPage) + "/btnRank2");
    } else {
        show_node(panel, false);
    }
}

// --- properties ----------------------------------------------------------------------------

const orv::PropertyTable<orv::Node>& Scn_Menu::properties() const {
    using P = orv::Props<Scn_Menu>;
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(), {
                                 // The screen's fixed tag: a scene file may restate it, not change it.
                                 P::make(
                                     "tscn_Name", [](const Scn_Menu& s) { return s.tscn_Name; },
                                     [](const Scn_Menu& s, const orv::Value& v) {
                                         return v.is_string() && v.get<std::string>() == s.tscn_Name;
                                     }),

                             });
    return table;
}

}  // namespace orvanta
