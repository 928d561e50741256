#pragma once
// Settings: the settings panel `Panel_Settings` (its own scene,
// Scenes/UI/SettingsPanel, which the office instances on its settings page).
// It edits the save's options: three choice-of-one button groups (pixelation,
// screen style, camera pan mode) store their value in memory at once, the
// style showing on the screen's colour filter straight away; four sliders
// (music and game-play volume, controller sensitivity, game speed) are heard
// or shown at once but stored only by `Save`, which saves the career and
// opens the main menu. `Cancel` opens the office again on its main page.
//
// The panel reaches the colour filter `ScreenMode` and the key-click player
// `AudioKeyboard` through the nearest ancestor that holds them, so it runs
// inside the office and in a scene of its own alike. The language list
// `opMenu`, `reset_btn` and `stl_ctrls` sit on the panel but the office
// handles them.
#include <array>

#include "game/panels/rules/settings_rules.h"
#include "orv/handle.h"
#include "orv/ui/controls.h"
#include "orv/ui/range.h"

namespace orvanta {

class ScreenStyle;

class Settings : public orv::Panel {
    ORV_CLASS(Settings, orv::Panel)
public:
    // The volumes (dB) read from MusicSlider and GPlaySlider at the last frame.
    double music_db = 0;
    double gplay_db = 0;

    // The choice buttons: each stores its option value and shows itself
    // pressed and the rest of its group released. Nothing is written to the file.
    void choose_pixelation(size_t index);
    void choose_style(size_t index);
    void choose_pan_cam(size_t index);

    void _on_Save_button_up();
    void _on_Cancel_button_up();

    // The colour filter of the screen the panel sits on (null when none).
    ScreenStyle* screen_mode() const;

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _enter_tree() override;
    void _ready() override;
    void _process(double delta) override;

private:
    void show_stored_options();
    void read_volumes();
    void key_click();
    template <size_t N>
    void press_only(const std::array<orv::Handle<orv::Button>, N>& group, size_t index);

    std::array<orv::Handle<orv::Button>, settings::kPixelation.size()> pixelation_;
    std::array<orv::Handle<orv::Button>, settings::kStyles.size()> styles_;
    std::array<orv::Handle<orv::Button>, settings::kPanCam.size()> pan_cam_;
    orv::Handle<orv::HSlider> music_, gplay_, sensitivity_, time_scale_;
    orv::Handle<orv::Label> time_label_;
};

}  // namespace orvanta
