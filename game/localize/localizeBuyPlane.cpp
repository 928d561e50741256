/*
 * Holds the plane shop's rows, read by ScreenLocalizer through texts(). The purchase button and
 * the confirmation button share K_BUY, and both cpf labels share K_BUYPL_CPF, so a changed
 * translation shows in both places.
 */
#include "game/localize/localizeBuyPlane.h"

namespace orvanta {

namespace {
// role, path from the screen's root, key (, text before, text after)
constexpr ScreenText kTable[] = {
    {"price", "UI/MainContainer/PanelBuy/priceLabel", "K_PRICE"},
    {"ButtonBuy", "UI/MainContainer/PanelBuy/ButtonBuy", "K_BUY"},
    {"crew_name", "UI/MainContainer/Monitor/Rankings/0/name", "K_BUYPL_NAME"},
    {"crew_att", "UI/MainContainer/Monitor/Rankings/0/att", "K_BUYPL_ATT"},
    {"crew_cpf", "UI/MainContainer/Monitor/Rankings/6/cpf", "K_BUYPL_CPF"},
    {"planeName2", "UI/MainContainer/planeName/planeName2", "K_BUYPL_CREW"},
    {"btn_confirm", "UI/Confirm/btn_confirm", "K_BUY"},
    {"nome3", "UI/PanelHire/nome3", "K_CREW_SKILLS"},
    {"nome2", "UI/PanelHire/nome2", "K_CREW_ATTUDE"},
    {"nome4", "UI/PanelHire/nome4", "K_CREW_CHARISM"},
    {"hire_cpf", "UI/PanelHire/cpf", "K_BUYPL_CPF"},
    {"accept", "UI/PanelHire/accept", "K_HIRE"},
    {"next", "UI/PanelHire/next", "K_NEXT"},
};
}  // namespace

// The length comes from the array itself, so a row added to kTable needs no count changed here.
const std::span<const ScreenText> localizeBuyPlane::kTexts{kTable};

}  // namespace orvanta
