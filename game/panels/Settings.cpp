/*
 * Binds the panel's controls to the options in the career's save. _ready looks the controls up by
 * name, connects their signals and then shows the stored values, so the handles must be filled
 * first. From then on the choice buttons write straight into the options in memory, while _process
 * sends the volume sliders to the audio buses each frame. The sliders reach the options only in
 * the save handler, which writes them before the career is saved and the scene changes.
 */
#include "game/panels/Settings.h"

#include "game/data/game_manager.h"
#include "game/data/scene_paths.h"
#include "game/fx/ScreenStyle.h"
#include "game/localize/language.h"
#include "game/node_helpers.h"
#include "game/screens/screen_helpers.h"
#include "game/text/rules/sounds.h"
#include "game/text/screen_sound.h"
#include "orv/audio/audio_server.h"
#include "orv/log.h"
#include "orv/properties.h"
#include "orv/scene_tree.h"
#include "orv/translation.h"
#include "orv/ui/option_button.h"

namespace orvanta {

namespace {

// The defaults of the slider options, for a save that lacks them.
constexpr double kDefaultMusicDb = 0.0;
constexpr double kDefaultGPlayDb = 0.0;
constexpr double kDefaultSensitivity = 0.5;
constexpr double kDefaultTimeScale = 1.1;

// The save's options, made an object if the save holds something else there.
orv::Value* options_of(GameManager* g) {
    // Null means there is no career to read or write, and the callers then skip their write. The
    // pointer leads into the save's own data, so they fetch it anew for each use instead of
    // keeping it.
    if (!g || !g->data.is_object()) return nullptr;
    orv::Value& o = g->data["options"];
    if (!o.is_object()) o = orv::Value::object();
    return &o;
}

// Returns a copy, or a null value when the options or the key are missing, so the readers need
// only one path for "nothing stored".
orv::Value stored(const orv::Value* options, const char* key) {
    if (!options) return {};
    auto it = options->find(key);
    return it == options->end() ? orv::Value() : *it;
}

// The nearest ancestor of `from` with a child of that name (the screen the
// panel is part of, however deep it sits), or null.
orv::Node* nearest_holder_of(const orv::Node* from, const char* child) {
    for (orv::Node* at = from ? from->parent() : nullptr; at; at = at->parent())
        if (at->find_child(child)) return at;
    return nullptr;
}

// A control that cannot be had costs a warning and leaves an invalid handle; the panel goes on
// without it. That is why the handles are tested before use throughout this class.
template <class T>
orv::Handle<T> control(orv::Node& panel, const char* name) {
    orv::Node* n = panel.find_node(name);
    auto h = handle_to<T>(n);
    if (!h.valid()) orv::log_warn("Settings: no " + std::string(T::kClassName) + " '" + name + "'");
    return h;
}

}  // namespace

// The panel shows the save's options: a career is in memory before it reads them
// (the office has loaded it already; a scene of its own may not have).
void Settings::_enter_tree() { ensure_career(this); }

void Settings::_ready() {
    using namespace settings;
    // Position i ties together the rule table, the handle array and the handler's argument. The
    // handlers capture i by value, because they run long after the loop variable is gone.
    for (size_t i = 0; i < kPixelation.size(); ++i) {
        pixelation_[i] = control<orv::Button>(*this, kPixelation[i].name);
        if (orv::Button* b = pixelation_[i].get())
            b->pressed.connect(this, [this, i] { choose_pixelation(i); });
    }
    for (size_t i = 0; i < kStyles.size(); ++i) {
        styles_[i] = control<orv::Button>(*this, kStyles[i].name);
        if (orv::Button* b = styles_[i].get()) b->pressed.connect(this, [this, i] { choose_style(i); });
    }
    for (size_t i = 0; i < kPanCam.size(); ++i) {
        pan_cam_[i] = control<orv::Button>(*this, kPanCam[i].name);
        if (orv::Button* b = pan_cam_[i].get()) b->pressed.connect(this, [this, i] { choose_pan_cam(i); });
    }
    music_ = control<orv::HSlider>(*this, "MusicSlider");
    gplay_ = control<orv::HSlider>(*this, "GPlaySlider");
    sensitivity_ = control<orv::HSlider>(*this, "Ctrlr_Sense");
    time_scale_ = control<orv::HSlider>(*this, "Time_Scale");
    time_label_ = control<orv::Label>(*this, "Label6");
    if (auto save = control<orv::Button>(*this, "Save"); save.valid())
        save->button_up.connect(this, &Settings::_on_Save_button_up);
    if (auto cancel = control<orv::Button>(*this, "Cancel"); cancel.valid())
        cancel->button_up.connect(this, &Settings::_on_Cancel_button_up);
    // The language list, in the order of the language codes, showing the current
    // language (as the office selects it too; selecting is not a choice). The
    // office handles a choice.
    if (auto languages = control<orv::OptionButton>(*this, "opMenu"); languages.valid()) {
        // Emptied first so that item positions start at 0 and match the positions in kLanguages;
        // the loop below selects by that position. A current language that is not in the list
        // selects nothing here.
        languages->clear_items();
        for (const char* name : settings::kLanguageNames) languages->add_item(name);
        const std::string current = saved_language(this);
        for (size_t i = 0; i < kLanguages.size(); ++i)
            if (current == kLanguages[i]) languages->select(static_cast<int>(i));
    }
    // Runs once all handles are set, since a handle still empty would be skipped silently. The
    // volumes are read afterwards so that music_db and gplay_db match the sliders before the first
    // frame.
    show_stored_options();
    read_volumes();
}

void Settings::show_stored_options() {
    using namespace settings;
    const orv::Value* o = options_of(gm(this));
    // pixelation_button and style_button may find no match, and then the group keeps the state its
    // layout gave it. pan_cam_button gives an index in every case, so that group is always set.
    if (auto i = pixelation_button(stored(o, "pixelation"))) press_only(pixelation_, *i);
    press_only(pan_cam_, pan_cam_button(stored(o, "pan_cam")));
    if (orv::HSlider* s = music_.get()) s->set_value(stored_number(stored(o, "dbmusic"), kDefaultMusicDb));
    if (orv::HSlider* s = gplay_.get()) s->set_value(stored_number(stored(o, "dbgplay"), kDefaultGPlayDb));
    if (orv::HSlider* s = sensitivity_.get())
        s->set_value(stored_number(stored(o, "ctlr_sensitivity"), kDefaultSensitivity));
    if (orv::HSlider* s = time_scale_.get())
        s->set_value(stored_number(stored(o, "timeScale"), kDefaultTimeScale));
    if (auto i = style_button(stored(o, "graphics_set"))) press_only(styles_, *i);
}

// Sets every button of the group and not just the chosen one: with index 1 in a group of three the
// states become released, pressed, released. An index outside the group would release them all.
template <size_t N>
void Settings::press_only(const std::array<orv::Handle<orv::Button>, N>& group, size_t index) {
    for (size_t i = 0; i < N; ++i)
        if (orv::Button* b = group[i].get()) b->set_pressed(i == index);
}

// A missing slider leaves its volume as it was, which is 0 dB from the start.
void Settings::read_volumes() {
    if (const orv::HSlider* s = music_.get()) music_db = s->value();
    if (const orv::HSlider* s = gplay_.get()) gplay_db = s->value();
}

void Settings::_process(double) {
    // Both sliders are heard while they move, whether the panel shows or not.
    read_volumes();
    // The buses are set every frame from the sliders, so a bus volume set elsewhere lasts only
    // until this panel's next frame.
    auto& audio = orv::AudioServer::get();
    audio.set_bus_volume_db("Music", static_cast<float>(music_db));
    audio.set_bus_volume_db("GPlay", static_cast<float>(gplay_db));
    if (orv::Label* label = time_label_.get()) {
        // Without its slider the caption shows the default speed, 1.1. The caption's text is
        // translated anew each frame, so a change of language shows without any signal.
        const double speed = time_scale_.valid() ? time_scale_->value() : kDefaultTimeScale;
        label->set_text(settings::time_scale_caption(orv::tr("K_OFFC_TIME"), speed));
    }
}

// The player and the random source are looked up at each click, so the panel keeps no pointer to a
// node of its host.
void Settings::key_click() { keySound(nearest_holder_of(this, sounds::kKeyboardPlayer), game_random(this)); }

// Unlike nearest_holder_of, this walk goes on past a child named "ScreenMode" that is not a
// ScreenStyle and tries the ancestors above it.
ScreenStyle* Settings::screen_mode() const {
    for (const orv::Node* at = parent(); at; at = at->parent())
        if (auto* mode = dynamic_cast<ScreenStyle*>(at->find_child("ScreenMode"))) return mode;
    return nullptr;
}

void Settings::choose_pixelation(size_t index) {
    // The method is public and the index goes straight into the rule table, so one past the end is
    // dropped before any sound or write.
    if (index >= settings::kPixelation.size()) return;
    key_click();
    if (orv::Value* o = options_of(gm(this))) (*o)["pixelation"] = settings::kPixelation[index].value;
    press_only(pixelation_, index);
}

void Settings::choose_style(size_t index) {
    if (index >= settings::kStyles.size()) return;
    key_click();
    if (orv::Value* o = options_of(gm(this))) (*o)["graphics_set"] = settings::kStyles[index].value;
    press_only(styles_, index);
    // _setStyle is given no index, so the new value is put into the options before this call.
    if (ScreenStyle* mode = screen_mode()) mode->_setStyle();
}

void Settings::choose_pan_cam(size_t index) {
    if (index >= settings::kPanCam.size()) return;
    key_click();
    if (orv::Value* o = options_of(gm(this))) (*o)["pan_cam"] = settings::kPanCam[index].value;
    press_only(pan_cam_, index);
}

void Settings::_on_Save_button_up() {
    key_click();
    // The sliders as they stand now, even if they moved since the last frame.
    read_volumes();
    GameManager* g = gm(this);
    if (orv::Value* o = options_of(g)) {
        (*o)["dbmusic"] = music_db;
        (*o)["dbgplay"] = gplay_db;
        // A missing slider leaves its stored option untouched instead of replacing it with a
        // default.
        if (sensitivity_.valid()) (*o)["ctlr_sensitivity"] = sensitivity_->value();
        if (time_scale_.valid()) (*o)["timeScale"] = time_scale_->value();
    }
    // save_game comes after the writes above, or the file would hold the old slider values. It
    // also runs when there is no options object to write to. The scene change is last, as it
    // leaves this panel's screen.
    if (g) {
        g->save_game();
        g->office_op = 0;
    }
    if (tree()) tree()->change_scene(scenes::kMainMenu);
}

// Writes no options: slider moves are not stored, while choices made with the buttons already
// stand in memory and stay there.
void Settings::_on_Cancel_button_up() {
    key_click();
    if (GameManager* g = gm(this)) g->office_op = 0;
    if (tree()) tree()->change_scene(scenes::kOffice);
}

const orv::PropertyTable<orv::Node>& Settings::properties() const {
    using P = orv::Props<Settings>;
    // Built at the first call and shared by all panels of this class; the getters take the panel
    // as an argument for that reason. Both volumes can be read by name but not set.
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(), {
                                 P::read_only("music_db", [](const Settings& s) { return s.music_db; }),
                                 P::read_only("gplay_db", [](const Settings& s) { return s.gplay_db; }),
                             });
    return table;
}

}  // namespace orvanta
