/*
 * Holds the main menu's rows, read by ScreenLocalizer through texts(). The crew table's captions
 * come from two entries, 0 and 6. The cpf row alone adds text: a translation "ABC" is shown as
 * "ABC :", and its text before must be given so that " :" lands in the place of the text after.
 */
#include "game/localize/localizeMenu.h"

namespace orvanta {

namespace {
// role, path from the screen's root, key (, text before, text after)
constexpr ScreenText kTable[] = {
    {"btnRank2", "PanelStats/Monitor/Stats1/btnRank2", "K_CHAR"},
    {"btnRank", "PanelStats/Monitor/Stats1/btnRank", "K_RANK"},
    {"profile_title", "PanelStats/Monitor/PnlHead/title", "K_MNU_OP4"},
    {"fleet_col3", "PanelStats/Monitor/Stats1/C1/0/col3", "K_FLEET"},
    {"fleet_plane", "PanelStats/Monitor/Stats1/C1/0/Label3", "K_PLANE"},
    {"fleet_prefix", "PanelStats/Monitor/Stats1/C1/0/Label4", "K_PREFIX"},
    {"List_Btn", "PanelStats/Monitor/Stats1/C2/SalePanel/List_Btn", "K_LIST"},
    {"forsale", "PanelStats/Monitor/Stats1/C2/SalePanel/forsale", "K_FORSALE"},
    {"Pilot", "PanelStats/Monitor/Stats1/C2/planeName3/Pilot", "K_POS_P"},
    {"Copilot", "PanelStats/Monitor/Stats1/C2/planeName3/Copilot", "K_POS_CP"},
    {"Stewardess", "PanelStats/Monitor/Stats1/C2/planeName3/Stewardess", "K_POS_STS"},
    {"Steward", "PanelStats/Monitor/Stats1/C2/planeName3/Steward", "K_POS_ST"},
    {"crew_name", "PanelStats/Monitor/Stats1/C2/Rankings/0/name", "K_BUYPL_NAME"},
    {"crew_att", "PanelStats/Monitor/Stats1/C2/Rankings/0/att", "K_BUYPL_ATT"},
    {"crew_cpf", "PanelStats/Monitor/Stats1/C2/Rankings/6/cpf", "K_BUYPL_CPF", "", " :"},
    {"btn_confirm", "MSSGPanel/btn_confirm", "K_OFFC_CONFIRM"},
};
}  // namespace

// Covers the whole of kTable, so a new row reaches texts() by itself.
const std::span<const ScreenText> localizeMenu::kTexts{kTable};

}  // namespace orvanta
