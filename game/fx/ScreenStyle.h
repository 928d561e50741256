#pragma once
// ScreenStyle: the colour-filter overlay of a screen (the layer ScreenMode,
// drawn above everything else). Its one full-screen rectangle is hidden for
// style 0 and shown with one of four filter materials for styles 1 to 4,
// imitating old monochrome and tinted monitors.
//
// At set-up the style is the saved option graphics_set. With `canChange` on
// (the office, where the settings panel lives) _setStyle() re-reads the saved
// option each time; otherwise the screen's style button cycles the five
// styles for as long as the screen is open, and nothing is saved.
#include <array>
#include <string>

#include "orv/render/shader_material.h"
#include "orv/ui/control.h"
#include "orv/ui/controls.h"

namespace orvanta {

class ScreenStyle : public orv::CanvasLayer {
    ORV_CLASS(ScreenStyle, orv::CanvasLayer)
public:
    static constexpr int kStyleCount = 5;
    // The filter of each style; style 0 has none.
    static constexpr std::array<const char*, kStyleCount> kMaterials = {
        "", "Assets/Materials/8C_Style_Ambar", "Assets/Materials/8C_Style_Green",
        "Assets/Materials/8C_Style_Late", "Assets/Materials/8C_Style_Orange"};

    int scnStyle = 0;
    bool canChange = false;
    // The style button (relative to this node); empty: the screen's node named style_btn.
    std::string style_button;

    // Applies the style (re-reading the saved one first when canChange is on).
    void _setStyle();
    // The style button's release: the next style on this screen only.
    void _on_style_btn_button_up();

    // The full-screen rectangle (the first ColorRect child).
    orv::ColorRect* overlay() const;

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;

private:
    int saved_style() const;
    std::array<orv::MaterialPtr, kStyleCount> materials_;
};

}  // namespace orvanta
