/*
 * Runs the opening screen as a sequence steered by two flags. _ready loads, checks and migrates
 * the save, and the check may clear canGO. _process waits until goStart is set, then types the
 * banner frame by frame, and once the banner is complete and canGO holds, move_on changes the
 * scene. While the issue field is visible, _input passes its text to answer, which can set canGO
 * again; the banner step then leaves by itself.
 */
#include "game/screens/start_screen.h"

#include "game/boot.h"
#include "game/data/game_manager.h"
#include "game/screens/rules/start_checks.h"
#include "orv/audio/audio_server.h"
#include "orv/audio/audio_stream_player.h"
#include "orv/input.h"
#include "orv/log.h"
#include "orv/properties.h"
#include "orv/scene_tree.h"
#include "orv/translation.h"
#include "orv/ui/controls.h"

namespace orvanta {

// Settled when this source file is compiled, so callers get the same answer whatever their own
// NDEBUG setting.
bool developer_build() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

namespace {

constexpr const char* kBanner = "BootText";
constexpr const char* kClick = "AudioType";

// The banner may be a plain or a coloured label.
int visible_chars(orv::Node* n) {
    if (auto* l = dynamic_cast<orv::Label*>(n)) return l->visible_characters();
    if (auto* r = dynamic_cast<orv::RichTextLabel*>(n)) return r->visible_characters();
    return 0;
}
// A banner that is missing or of another type has 0 characters shown and 0 in total, so
// banner_step takes it as complete and the screen can still move on.
int total_chars(orv::Node* n) {
    if (auto* l = dynamic_cast<orv::Label*>(n)) return l->total_character_count();
    if (auto* r = dynamic_cast<orv::RichTextLabel*>(n)) return r->total_character_count();
    return 0;
}
void set_visible_chars(orv::Node* n, int count) {
    if (auto* l = dynamic_cast<orv::Label*>(n)) l->set_visible_characters(count);
    if (auto* r = dynamic_cast<orv::RichTextLabel*>(n)) r->set_visible_characters(count);
}

// Without a line break, find gives npos and substr returns the whole text.
std::string first_line(const std::string& s) { return s.substr(0, s.find('\n')); }

}  // namespace

GameManager* StartScreen::game_manager() const { return game_manager_of(this); }

bool StartScreen::issue_shown() const {
    const orv::LineEdit* f = issue_field();
    return f && f->is_visible_in_tree();
}

void StartScreen::_ready() {
    canGO = true;
    goStart = false;
    timerK = 0.0;
    since_ready_ = 0.0;
    moved_ = false;
    next_scene_.clear();
    save_on_date = orv::Value::object();
    // Hidden before the check below, which may show them again.
    for (orv::Node* n : issue_nodes())
        if (auto* c = dynamic_cast<orv::CanvasItem*>(n)) c->hide();

    // 1. Silence and stop the music; hide the banner.
    orv::AudioServer::get().set_bus_volume_db("Music", orv::kSilentDb);
    if (tree())
        if (auto* music = dynamic_cast<orv::AudioStreamPlayer*>(tree()->global("BgMusic"))) music->stop();
    set_visible_chars(find_child(kBanner), 0);

    GameManager* gm = game_manager();
    // canGO is still true here, so the banner runs as usual and move_on then opens the airline
    // choice.
    if (!gm) {
        orv::log_error("start screen: there is no GameManager");
        return;
    }
    // 2. Load (or create) the save.
    gm->load_game();
    // 3. The save-data check.
    check_save();
    // 4. Migration: keys that older saves lack. Not saved while blocked.
    migrated_ = migrate_save(*gm, canGO);
    // 5. The interface language.
    const orv::Value& options = gm->data["options"];
    // Read after the migration, which can add keys missing from "options". A language that is not
    // a string leaves the locale as it was.
    if (options.is_object() && options.contains("language") && options["language"].is_string())
        orv::TranslationServer::get().set_locale(options["language"].get<std::string>());

    if (developer_build()) add_developer_buttons();
}

// Needs a GameManager; _ready calls it only after testing for one.
void StartScreen::check_save() {
    GameManager* gm = game_manager();
    auto it = gm->data.find("saved_on_Date");
    if (it == gm->data.end() || !it->is_object() || it->empty()) return;
    save_on_date = *it;
    jsonModifiedDate = orv::os().utc_from_unix(gm->json_diaehora);
    if (!stamp_differs(save_on_date, jsonModifiedDate)) return;
    // Both tests must fail to block the screen: a file whose time changed, by copying for
    // instance, still passes when its check value matches.
    if (check_value_matches(gm->data)) return;
    orv::log_warn("start screen: the save was changed outside the game; waiting for the access word");
    show_issue();
    canGO = false;
}

void StartScreen::show_issue() {
    for (orv::Node* n : issue_nodes())
        if (auto* c = dynamic_cast<orv::CanvasItem*>(n)) c->show();
    if (orv::LineEdit* f = issue_field()) f->grab_focus();
}

void StartScreen::_goStart() { goStart = true; }

void StartScreen::_process(double delta) {
    variant_process();
    // A delay of 0 starts the banner in the first frame. Once goStart is set the wait is no longer
    // counted, and the banner takes its first step in that same frame.
    if (!goStart && go_start_after_ >= 0) {
        since_ready_ += delta;
        if (since_ready_ >= go_start_after_) _goStart();
    }
    if (goStart) banner_step(delta);
}

void StartScreen::banner_step(double delta) {
    orv::Node* banner = find_child(kBanner);
    // With frames of 0.04 s the counter reads 0.4, 0.8, 1.2 and passes a tick of 1.0 on the third,
    // so a character appears every 0.12 s. The excess is dropped, and even a long frame shows one
    // character at most.
    timerK += 10.0 * delta;
    const int total = total_chars(banner);
    int shown = visible_chars(banner);
    if (shown < 0) shown = total;  // a label laid out fully shown counts as complete
    if (shown < total) {
        if (timerK > banner_tick_) {
            set_visible_chars(banner, shown + 1);
            if (auto* click =
                    banner_clicks_ ? dynamic_cast<orv::AudioStreamPlayer*>(find_child(kClick)) : nullptr)
                click->play();
            timerK = 0.0;
        }
        // The frame that shows the last character ends here too; leaving waits for the next one.
        return;
    }
    // Tested every frame once the banner is complete, so setting canGO is all it takes to release
    // a blocked screen.
    if (canGO) move_on();
}

void StartScreen::move_on() {
    // banner_step may call again in later frames; the flag keeps the music and the scene change
    // from being started twice.
    if (moved_) return;
    moved_ = true;
    if (auto* music = dynamic_cast<orv::AudioStreamPlayer*>(tree()->global("BgMusic"))) music->play();
    GameManager* gm = game_manager();
    // The two branches differ in kind, so the result is a temporary copy whose life the reference
    // extends; it stays valid without a GameManager.
    const orv::Value& id = gm ? gm->data["company_ID"] : orv::Value();
    // A missing, non-numeric or zero ID means that no airline was chosen yet; an ID of 3 goes to
    // the main menu.
    const bool first_run = !id.is_number() || id.get<double>() == 0;
    next_scene_ = first_run ? kCompanies : kMainMenu;
    tree()->change_scene(next_scene_);
}

void StartScreen::_input(orv::InputEvent& e) {
    orv::LineEdit* field = issue_field();
    if (!field || !field->is_visible_in_tree()) return;
    static const int kReturn = orv::key_from_name("Return"),
                     kKeypadEnter = orv::key_from_name("Keypad Enter");
    // Any event that arrives while Enter is held counts, so one press can call answer several
    // times; setting canGO again changes nothing.
    bool enter = input()->is_key_pressed(kReturn) || input()->is_key_pressed(kKeypadEnter);
    // The key state learns of this very event only after the handlers.
    if (e.type == orv::InputEventType::Key && e.pressed &&
        (e.keycode == kReturn || e.keycode == kKeypadEnter))
        enter = true;
    if (enter) answer(first_line(field->text()));
}

void StartScreen::answer(const std::string& text) {
    if (text.find("quit") != std::string::npos) tree()->quit();
    // Both words match anywhere in the text, with case mattering. The empty test is needed because
    // find reports an empty word in every text, which would let any answer unlock the screen.
    if (!access_word_.empty() && text.find(access_word_) != std::string::npos) canGO = true;
}

// --- developer buttons ------------------------------------------------------------------

void StartScreen::add_developer_buttons() {
    struct DevButton {
        const char* name;
        const char* text;
        bool (*act)(GameManager&, bool phone);
    };
    // dev_reset takes no phone flag, so a lambda without captures gives it the signature of the
    // table.
    static const DevButton buttons[] = {
        {"DevReset", "DEV: RESET", [](GameManager& gm, bool) { return dev_reset(gm); }},
        {"DevAddCash", "DEV: + CASH", &dev_add_cash},
        {"DevAddPlanes", "DEV: + PLANES", &dev_add_planes},
    };
    float x = 24;
    for (const DevButton& b : buttons) {
        // A name already in the scene gets no second button, and x does not advance for it.
        if (find_child(b.name)) continue;
        auto* btn = add<orv::Button>(b.name);
        btn->set_text(b.text);
        btn->set_position({x, 1000});
        btn->set_size({260, 56});
        btn->set_font_size(24);
        // A width of 260 and a gap of 20 put the three buttons at x 24, 304 and 584.
        x += 280;
        auto act = b.act;
        // Released to act, as the buttons of the scene always were.
        btn->button_up.connect(this, [this, act] {
            if (GameManager* gm = game_manager(); gm && act(*gm, phone_variant())) reopen();
        });
    }
}

// Loading the scene anew runs the whole of _ready again, so the load, check and migration see the
// save as the button left it.
void StartScreen::reopen() { tree()->change_scene(scenes::start_scene()); }

// --- properties ----------------------------------------------------------------------------

const orv::PropertyTable<orv::Node>& StartScreen::properties() const {
    using P = orv::Props<StartScreen>;
    // Built once and shared by all instances; the base class's table is chained in, so its
    // properties stay reachable.
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(), {
                                 P::field("go_start_after", &StartScreen::go_start_after_),
                             });
    return table;
}

bool StartScreen::set_unlisted_property(std::string_view name, const orv::Value& value) {
    if (name == "access_word") return orv::value_to_string(value, access_word_);
    return Base::set_unlisted_property(name, value);
}

orv::Value StartScreen::get_unlisted_property(std::string_view name) const {
    if (name == "access_word") return nullptr;  // never given out, whatever a scene file left
    return Base::get_unlisted_property(name);
}

}  // namespace orvanta
