/*
 * Runs the office screen: a terminal with several pages, numbered buttons, a command field and
 * panels that open beside them. A button or a typed command is turned into actions according to
 * `office_op`, the page on show, and act() carries them out by opening a page, displaying an
 * airline or leaving. The _call_ methods for pages set `office_op`, have the terminal type its
 * text and show the page's panels. `company_ID` is merely the airline on display; the player's own
 * is in GameManager's data and is replaced when the choice is confirmed. GameManager has an
 * `office_op` of its own, which picks the page a visit opens on.
 */
#include "game/screens/Office.h"

#include "game/data/fleet.h"
#include "game/data/game_manager.h"
#include "game/data/scene_paths.h"
#include "game/localize/language.h"
#include "game/panels/ControlsManual.h"
#include "game/panels/OfficeTerminal.h"
#include "game/panels/PanelHireOP.h"
#include "game/screens/rules/menu_commands.h"
#include "game/screens/screen_helpers.h"
#include "orv/input.h"
#include "orv/os.h"
#include "orv/properties.h"
#include "orv/scene3d/sub_viewport.h"
#include "orv/scene_tree.h"
#include "orv/translation.h"
#include "orv/ui/controls.h"
#include "orv/ui/gui.h"
#include "orv/ui/option_button.h"

namespace orvanta {

namespace {

// Data that is not an object, or has no such key, reads as 0, which the airline code here takes as
// "no airline".
int whole_of(const orv::Value& data, const char* key) {
    int v = 0;
    if (data.is_object() && data.contains(key)) orv::value_to_int(data[key], v);
    return v;
}

}  // namespace

void Office::_enter_tree() {
    // The career and its language first, so that every text types in it from its own set-up on.
    open_career();
}

void Office::_ready() {
    GameManager* g = gm();
    // 1. The window's shape is watched every frame (the first look lays the panel out).
    // 2. The page asked for.
    office_op = g ? g->office_op : 0;
    // With 0 no airline is on display, and Confirm does nothing until one is.
    company_ID = 0;
    // 3.
    adjustPanel();
    // 4.
    show_node(get_node(kAirlinePanel), false);
    // The panels are closed before the page is opened further down, because pages 2 and 3 each
    // open one of them again.
    show_node(get_node(kSettingsPanel), false);
    show_node(get_node(kResetPanel), false);
    show_node(get_node(kNotice), false);
    show_node(get_node(kFigurePanel), false);
    show_node(get_node(kManualPanel), false);
    show_node(get_node(kTipsPanel), false);

    // The controls.
    for (int n = 1; n <= 8; ++n)
        if (auto* b = get_node_as<orv::Button>(std::string(kButtons) + "/" + std::to_string(n)))
            b->pressed.connect(this, [this, n] {
                keySound();
                press_number(n);
            });
    // A name that finds no button is passed over, so a layout without one of these buttons still
    // sets up the rest.
    auto connect = [this](const char* name, void (Office::*handler)()) {
        if (auto* b = dynamic_cast<orv::Button*>(find_node(name)))
            b->pressed.connect(this, [this, handler] { (this->*handler)(); });
    };
    connect("Confirm", &Office::_on_Confirm_pressed);
    connect("reset_btn", &Office::_on_reset_btn_pressed);
    connect("Reset_Cancel", &Office::_on_Reset_Cancel_pressed);
    connect("Reset_Confirm", &Office::_on_Reset_Confirm_pressed);
    connect("stl_ctrls", &Office::_on_stl_ctrls_pressed);
    connect("btn_chgPage", &Office::_on_btn_chgPage_pressed);
    if (auto* tips = get_node(kTipsPanel))
        if (auto* b = dynamic_cast<orv::Button*>(tips->find_child("btn_cancel")))
            b->pressed.connect(this, [this] { _on_tips_cancel_pressed(); });
    if (auto* manual = get_node(kManualPanel))
        if (auto* b = dynamic_cast<orv::Button*>(manual->find_child("btnClose")))
            b->pressed.connect(this, [this] {
                keySound();
                _call_menu0();
            });
    if (auto* notice = get_node(kNotice))
        if (auto* b = dynamic_cast<orv::Button*>(notice->find_child("okay")))
            b->pressed.connect(this, [this] {
                keySound();
                show_node(get_node(kNotice), false);
                focus_first_button();
            });
    auto* languages = dynamic_cast<orv::OptionButton*>(find_node("opMenu"));
    if (languages)
        languages->item_selected.connect(this, [this](int entry) { _on_opMenu_item_selected(entry); });

    // 5. The page asked for (the text box typed its main page at its own set-up).
    switch (office_op) {
        case 0:
            _call_menu0();
            break;
        case 1:
            _call_menu1();
            break;
        case 2:
            _call_menu2();
            break;
        case 3:
            _call_menu3();
            break;
        // Any other number opens nothing and leaves `office_op` as it came; the numbered buttons
        // and commands then work only if office_page() knows that number.
        default:
            break;
    }
    // 6.
    focus_first_button();
    // The player's airline flies its colours in the header; an airline ID outside 1-7 names no picture.
    const int company = saved_airline();
    // Airline 3, for instance, shows lgo3.png. With no airline saved the header keeps the picture
    // the scene gave it.
    if (auto* logo = get_node_as<orv::TextureRect>("Header/Logo"); logo && company >= 1 && company <= 7)
        logo->set_texture_path("Assets/UI/logos/lgo" + std::to_string(company) + ".png");
    // 7. The language list shows the current language; this is no choice.
    if (languages) languages->select(office_language_entry(saved_language(this)));
}

// --- every frame ---------------------------------------------------------------------------

void Office::_process(double /*delta*/) {
    GameManager* g = gm();
    // The command field has the keyboard on a desktop without a game pad.
    if (g && !g->mobile && g->controllers.empty())
        if (auto* field = get_node_as<orv::Control>(kCommand); field && !field->has_focus()) {
            // A keyboard player who went to an open panel with Tab keeps the focus there,
            // and an open language list keeps the keyboard.
            auto* list = dynamic_cast<orv::OptionButton*>(find_node("opMenu"));
            // This runs every frame, so without these two checks the focus would be pulled back to
            // the command field right after the player had moved it.
            if ((!list || !list->is_open()) && !focus_in_open_panel()) field->grab_focus();
        }
    if (window_.changed()) adjustPanel();
    redraw_room_when_changed();
}

void Office::redraw_room_when_changed() {
    // The room holds still, so its view is drawn again only when its picture
    // would change: a new window size or a new pixelation scale.
    auto* view = get_node_as<orv::SubViewport>(kView);
    // A view in another mode is left alone: a single redraw already asked for needs no second
    // request, and a view that draws continuously must not be cut down to one picture.
    if (!view || view->update_mode != orv::SubViewport::UpdateMode::Disabled) return;
    int w = 0, h = 0;
    orv::os().window_size(w, h);
    if (view->effective_size({w, h}) != view->drawn_size())
        view->update_mode = orv::SubViewport::UpdateMode::Once;
}

void Office::_input(orv::InputEvent& event) {
    // Read before the focused command field takes the keys.
    if (input() && !event.echo && input()->event_is_action_pressed(event, "ui_cancel")) {
        // Marked as handled before leaving, so the same key press does not also act on the focused
        // control.
        event.handled = true;
        leave_or_notice();
        return;
    }
    // Tab from the command field goes to the open panel's main button, so a
    // keyboard player reaches Confirm, Accept, Save or the reset question too.
    if (input() && !event.echo &&
        (input()->event_is_action_pressed(event, "ui_focus_next") ||
         input()->event_is_action_pressed(event, "ui_focus_prev"))) {
        auto* field = get_node_as<orv::Control>(kCommand);
        // Tab is redirected from the command field alone. From elsewhere, or with no panel open,
        // the event goes on unhandled and moves the focus in the usual way.
        if (field && field->has_focus())
            if (auto* target = dynamic_cast<orv::Control*>(open_panel_button())) {
                target->grab_focus();
                event.handled = true;
                return;
            }
    }
    static const int kReturn = orv::key_from_name("Return");
    static const int kKeypadEnter = orv::key_from_name("Keypad Enter");
    if (event.type == orv::InputEventType::Key && !event.echo) {
        // The two Enter keys are tracked apart, so letting go of one does not cancel the other
        // while it is still down.
        if (event.keycode == kReturn) enter_held_ = event.pressed;
        if (event.keycode == kKeypadEnter) keypad_enter_held_ = event.pressed;
    }
    // The test is whether Enter is down, not whether this event is the Enter key, so other events
    // arriving while it is held also get past here. The field was emptied by the first of them, so
    // they carry an empty command unless more was typed.
    if (!enter_held_ && !keypad_enter_held_) return;
    auto* field = get_node_as<orv::LineEdit>(kCommand);
    if (!field) return;
    // Copied into a string of its own before the field is cleared. Clearing comes before running,
    // because a command may change the page or the whole scene.
    const std::string command(first_line(field->text()));
    field->clear();
    run_command(command);
}

namespace {

// The panels that can open over or beside the terminal, top-most first, with the button that takes the focus.
struct OpenPanel {
    const char* panel;
    const char* button;
};
constexpr OpenPanel kOpenPanels[] = {
    {Office::kResetPanel, "Card/Reset_Cancel"}, {Office::kNotice, "okay"},
    {Office::kAirlinePanel, "Confirm"},         {Office::kFigurePanel, "next"},
    {Office::kSettingsPanel, "Save"},           {Office::kManualPanel, "btnClose"},
    {Office::kTipsPanel, "btn_chgPage"},
};

}  // namespace

orv::Node* Office::open_panel_button() const {
    for (const OpenPanel& p : kOpenPanels) {
        orv::Node* panel = get_node(p.panel);
        // The first visible panel settles the answer, so the focus does not go to a panel lying
        // under another one. The table's order is therefore part of the behaviour.
        if (panel && node_visible(panel)) return panel->get_node(p.button);
    }
    return nullptr;
}

// Unlike open_panel_button(), this looks at all visible panels, not just the top-most, and counts
// controls nested at any depth inside them.
bool Office::focus_in_open_panel() const {
    const orv::Gui* g = tree() ? tree()->gui() : nullptr;
    const orv::Control* focus = g ? g->focused() : nullptr;
    if (!focus) return false;
    for (const OpenPanel& p : kOpenPanels) {
        orv::Node* panel = get_node(p.panel);
        if (panel && node_visible(panel) && panel->is_ancestor_of(focus)) return true;
    }
    return false;
}

void Office::adjustPanel() {
    int w = 0, h = 0;
    orv::os().window_size(w, h);
    if (auto* panel = get_node_as<orv::Control>(kResultPanel))
        panel->stretch_ratio = office_panel_ratio(w, h);
}

// --- pages ---------------------------------------------------------------------------------

OfficeTerminal* Office::terminal() const { return get_node_as<OfficeTerminal>(kTerminal); }

// Covers just the three panels tied to the airline, character and settings pages. _call_menu0()
// closes the manual and the tips itself, and the notice and the reset question are closed by their
// own buttons.
void Office::hide_side_panels() {
    show_node(get_node(kFigurePanel), false);
    show_node(get_node(kSettingsPanel), false);
    show_node(get_node(kAirlinePanel), false);
}

void Office::_call_menu0() {
    office_op = 0;
    if (OfficeTerminal* t = terminal()) t->_call_menu0();
    hide_side_panels();
    show_node(get_node(kManualPanel), false);
    show_node(get_node(kTipsPanel), false);
}

// Opens the page without its airline panel; that one appears when show_airline() puts an airline
// on display.
void Office::_call_menu1() {
    office_op = 1;
    if (OfficeTerminal* t = terminal()) t->_call_menu1();
    show_node(get_node(kTipsPanel), false);
}

void Office::_call_menu2() {
    office_op = 2;
    if (OfficeTerminal* t = terminal()) t->_call_menu2();
    _call_panel_Char();
    show_node(get_node(kTipsPanel), false);
}

void Office::_call_menu3() {
    office_op = 3;
    if (OfficeTerminal* t = terminal()) t->_call_menu3();
    show_node(get_node(kSettingsPanel), true);
    focus_pad(std::string(kSettingsPanel) + "/Save");
    show_node(get_node(kTipsPanel), false);
}

void Office::_call_menu4() {
    office_op = 4;
    // The controls page types the settings page's text.
    if (OfficeTerminal* t = terminal()) t->_call_menu3();
    show_node(get_node(kManualPanel), true);
    if (auto* controls = get_node_as<ControlsManual>(kControls)) controls->_call_menu();
    focus_pad(std::string(kManualPanel) + "/btnClose");
    show_node(get_node(kTipsPanel), false);
}

void Office::_call_panel_Mech() {
    // The tips page is number 6, in line with the terminal's _call_menu6(); no method here sets 5.
    office_op = 6;
    if (OfficeTerminal* t = terminal()) t->_call_menu6();
    show_node(get_node(kTipsPanel), true);
    focus_pad(std::string(kTipsPanel) + "/btn_chgPage");
}

void Office::_call_panel_Char() {
    auto* panel = get_node_as<PanelHireOP>(kFigurePanel);
    if (!panel) return;
    // Both fields are set before generate_char() runs, and the panel is shown after it, so it
    // appears with its character already made.
    panel->is_office = true;
    panel->position = "pilot";
    panel->generate_char();
    panel->show();
    focus_pad(std::string(kFigurePanel) + "/next");
}

void Office::_call_panel_CPY() {
    GameManager* g = gm();
    show_node(get_node(kAirlinePanel), true);
    focus_pad(std::string(kAirlinePanel) + "/Confirm");
    // When there is no airline to describe, the panel still opens, with an empty name, the bare
    // "Style:" heading and no pictures.
    const Airline* airline = g ? g->get_cpny(company_ID) : nullptr;
    if (orv::Node* panel = get_node(kAirlinePanel)) {
        set_text(panel->find_child("Descp"),
                 "Style:\n\n" + (airline ? orv::tr(airline->DESCP) : std::string()));
        set_text(panel->find_child("Name"), airline ? airline->NAME : std::string());
        set_images(airline ? company_ID : 0);
    }
    show_node(get_node(kTipsPanel), false);
}

void Office::set_images(int airline) {
    orv::Node* panel = get_node(kAirlinePanel);
    if (!panel) return;
    // Only an airline of the catalog (1-7) names a picture.
    const bool known = airline >= 1 && airline <= 7;
    // Each picture is named by a stem and the airline's number: airline 3 uses lgo3.png and
    // img3.png.
    auto picture = [&](const char* node, const char* stem) {
        auto* rect = dynamic_cast<orv::TextureRect*>(panel->find_node(node));
        if (!rect) return;
        // The texture is cleared rather than left alone, or the airline displayed before would
        // still be pictured.
        if (!known)
            rect->set_texture(nullptr);
        else
            rect->set_texture_path(std::string("Assets/UI/logos/") + stem + std::to_string(airline) + ".png");
    };
    picture("texLgo", "lgo");
    picture("texImg", "img");
}

std::optional<size_t> Office::get_NPC_Cpy() const {
    GameManager* g = gm();
    // Data without an "npcs" entry is answered as "no rival holds it". The check also keeps the
    // read below from adding the key.
    if (!g || !g->data.is_object() || !g->data.contains("npcs")) return std::nullopt;
    return rival_holding(g->data["npcs"], company_ID);
}

void Office::show_airline(int airline) {
    // Set first, because _call_panel_CPY() takes the airline to show from `company_ID`. The
    // terminal is then called directly, not through the Office method of the same name, so
    // `office_op` is left as it is.
    company_ID = airline;
    _call_panel_CPY();
    if (OfficeTerminal* t = terminal()) t->_call_menu1();
}

// --- commands and buttons ------------------------------------------------------------------

void Office::press_number(int number) {
    // The same button number means different things on different pages, so the page is worked out
    // first. A page number without an entry, or a button without an action there, is ignored.
    const std::optional<OfficePage> page = office_page(office_op);
    if (!page) return;
    if (const std::optional<OfficeAction> action = office_button_action(*page, number)) act(*action);
}

void Office::run_command(const std::string& command) {
    // Worked out once, before the loop: an action may change `office_op`, and the ones after it
    // must still be those of the page the command was typed on.
    const std::optional<OfficePage> page = office_page(office_op);
    if (!page) return;
    // The tests of the page on show when Enter was pressed, all of them.
    for (OfficeAction action : office_command_actions(*page, command)) act(action);
}

void Office::act(OfficeAction action) {
    // A result other than 0 is the airline this action displays. With 0 the action is of another
    // kind, and the switch decides.
    if (const int airline = displayed_airline(action)) {
        show_airline(airline);
        return;
    }
    switch (action) {
        case OfficeAction::OpenAirline:
            _call_menu1();
            break;
        case OfficeAction::OpenCharacter:
            _call_menu2();
            break;
        case OfficeAction::OpenSettings:
            _call_menu3();
            break;
        case OfficeAction::OpenControls:
            _call_menu4();
            break;
        case OfficeAction::OpenTips:
            _call_panel_Mech();
            break;
        case OfficeAction::Exit:
            exit_office(false);
            break;
        case OfficeAction::ExitAlways:
            exit_office(true);
            break;
        case OfficeAction::CancelPage:
            // Leaving the airline page puts the player's own airline back on display.
            if (office_op == 1) company_ID = saved_airline();
            hide_side_panels();
            _call_menu0();
            break;
        case OfficeAction::MainPage:
            _call_menu0();
            break;
        default:
            break;
    }
}

// Gives 0 as long as the player has no airline, and the exits below use that to hold the player
// back.
int Office::saved_airline() const {
    GameManager* g = gm();
    return g ? whole_of(g->data, "company_ID") : 0;
}

void Office::exit_office(bool always) {
    GameManager* g = gm();
    // This clears GameManager's copy, so the next visit starts on the main page. The screen's own
    // `office_op` is untouched, and the current page goes on working if the notice keeps the
    // player here.
    if (g) g->office_op = 0;
    // With no airline saved, `always` = true still leaves for the main menu, while false shows the
    // notice instead.
    if (always || saved_airline() != 0) {
        if (tree()) tree()->change_scene(scenes::kMainMenu);
        return;
    }
    hide_side_panels();
    show_node(get_node(kNotice), true);
    focus_pad(std::string(kNotice) + "/okay");
}

// The way out for the cancel key. It differs from exit_office(false) in one point: the side panels
// stay open behind the notice, so they are still there once it is closed.
void Office::leave_or_notice() {
    GameManager* g = gm();
    if (g) g->office_op = 0;
    if (saved_airline() != 0) {
        if (tree()) tree()->change_scene(scenes::kMainMenu);
        return;
    }
    show_node(get_node(kNotice), true);
    focus_pad(std::string(kNotice) + "/okay");
}

void Office::focus_first_button() { focus_pad(std::string(kButtons) + "/1"); }

// --- the airline change, the career reset, the language list ----------------------------

void Office::_on_Confirm_pressed() {
    keySound();
    GameManager* g = gm();
    // Only an airline put on display can be confirmed.
    if (!g || company_ID < 1 || company_ID > 7 || !g->data.is_object()) return;
    // Read before the save is changed below, because the swap needs both the old airline and the
    // new one.
    const int current = saved_airline();
    // `npcs` refers into the save data itself, so the swap changes the save in place. It is
    // finished with before "company_ID" is written to the same data.
    orv::Value& npcs = save_list(*g, "npcs");
    swap_airline_with_rival(npcs, current, company_ID);
    g->data["company_ID"] = company_ID;
    // Saved only after both the rivals' list and the player's airline have changed, so the file
    // does not hold one without the other.
    g->save_game();
    g->office_op = 0;
    if (tree()) tree()->change_scene(scenes::kMainMenu);
}

void Office::_on_reset_btn_pressed() {
    keySound();
    show_node(get_node(kResetPanel), true);
    focus_pad(std::string(kResetPanel) + "/Card/Reset_Cancel");
}

void Office::_on_Reset_Cancel_pressed() {
    keySound();
    show_node(get_node(kResetPanel), false);
    focus_pad(std::string(kSettingsPanel) + "/Save");
}

void Office::_on_Reset_Confirm_pressed() {
    keySound();
    GameManager* g = gm();
    if (!g) return;
    // The cash has to be read before delete_data(), since it is part of the data being deleted.
    const double cash = player_cash(g->data);
    g->office_op = 0;
    g->delete_data();
    // The lines after this use just `g` and a local value, so they do not depend on this screen's
    // nodes still being there.
    if (tree()) tree()->change_scene(scenes::start_scene());
    // The kept amount goes into the new career's data and is saved at once. When the rule keeps
    // nothing, the new career's own cash stands.
    if (const std::optional<double> keep = reset_cash_to_keep(cash)) {
        set_player_cash(g->data, *keep);
        g->save_game();
    }
}

void Office::_on_stl_ctrls_pressed() {
    // _call_menu4() does not close the settings panel, so it is closed here before the manual
    // opens.
    show_node(get_node(kSettingsPanel), false);
    _call_menu4();
}

void Office::_on_opMenu_item_selected(int entry) {
    // An entry without a language code changes nothing: no save, no new locale, no change of
    // scene.
    const char* code = office_language_code(entry);
    GameManager* g = gm();
    if (!code || !g || !g->data.is_object()) return;
    orv::Value& options = g->data["options"];
    // A missing or malformed "options" becomes an empty object first, because a key cannot be set
    // on, say, a number or a text.
    if (!options.is_object()) options = orv::Value::object();
    options["language"] = code;
    g->save_game();
    // Switched before the scene changes, so the main menu sets up its texts in the new language.
    orv::TranslationServer::get().set_locale(code);
    // office_op stays as it is: the next visit opens on the same page.
    if (tree()) tree()->change_scene(scenes::kMainMenu);
}

void Office::_on_btn_chgPage_pressed() {
    keySound();
    orv::Node* tips = get_node(kTipsPanel);
    if (!tips) return;
    // Both pages are set from the state of page1 alone, so one is shown and the other hidden even
    // if they were out of step before.
    const bool first = node_visible(tips->find_child("page1"));
    show_node(tips->find_child("page1"), !first);
    show_node(tips->find_child("page2"), first);
}

void Office::_on_tips_cancel_pressed() {
    keySound();
    show_node(get_node(kTipsPanel), false);
    _call_menu0();
}

// --- properties ------------------------------------------------------------------------------

const orv::PropertyTable<orv::Node>& Office::properties() const {
    using P = orv::Props<Office>;
    // Built on the first call and shared by all instances. It is linked to the base class's table,
    // so inherited properties are still found; a new field that scenes should set needs a line
    // here.
    static const orv::PropertyTable<orv::Node> table(&Base::properties(),
                                                     {
                                                         P::field("office_op", &Office::office_op),
                                                         P::field("company_ID", &Office::company_ID),
                                                     });
    return table;
}

}  // namespace orvanta
