/*
 * Holds the office's rows, read by ScreenLocalizer through texts(). The reset button and the Label
 * inside it are two nodes with one key, K_OFFC_RESET, so their captions stay the same. K_NEXT and
 * K_ACCEPT are also used by the hangar's hiring panel, so a new wording for the office changes
 * that screen too.
 */
#include "game/localize/localizeOffice.h"

namespace orvanta {

namespace {
// role, path from the screen's root, key (, text before, text after)
constexpr ScreenText kTable[] = {
    {"cam", "CenterContainer/Panel_Settings/camLabel", "K_OFFC_CAM"},
    {"music", "CenterContainer/Panel_Settings/musicLabel", "K_OFFC_MUSIC"},
    {"gpaudio", "CenterContainer/Panel_Settings/gpaudioLabel", "K_OFFC_GPAUDIO"},
    {"lvlpx", "CenterContainer/Panel_Settings/pxLabel", "K_OFFC_LVLPX"},
    {"pxhint", "CenterContainer/Panel_Settings/pxHint", "K_OFFC_PXHINT"},
    {"style", "CenterContainer/Panel_Settings/styleLabel", "K_OFFC_STYLE"},
    {"controls", "CenterContainer/Panel_Settings/ctrlsLabel", "K_OFFC_CONTROLS"},
    {"stl_ctrls", "CenterContainer/Panel_Settings/stl_ctrls", "K_OFFC_SHWCONTROLS"},
    {"lang", "CenterContainer/Panel_Settings/langLabel", "K_OFFC_LANG"},
    {"reset_btn", "CenterContainer/Panel_Settings/reset_btn", "K_OFFC_RESET"},
    {"reset_label", "CenterContainer/Panel_Settings/reset_btn/Label", "K_OFFC_RESET"},
    {"Save", "CenterContainer/Panel_Settings/Save", "K_OFFC_SAVE"},
    {"Confirm", "CenterContainer/Panel_ALines/Confirm", "K_OFFC_CONFIRM"},
    {"airline", "CenterContainer/Panel_ALines/airlineLabel", "K_BUYPL_AIRLINE"},
    {"posicao", "CenterContainer/PanelHire/posicao", "K_OFFC_CHGCHAR"},
    {"next", "CenterContainer/PanelHire/next", "K_NEXT"},
    {"accept", "CenterContainer/PanelHire/accept", "K_ACCEPT"},
};
}  // namespace

// Rows are found through this span, which refers to kTable and owns nothing.
const std::span<const ScreenText> localizeOffice::kTexts{kTable};

}  // namespace orvanta
