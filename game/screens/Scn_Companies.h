#pragma once
// Scn_Companies: the airline choice, the first screen of a new career. The
// player picks one of the seven airlines, reads its name and style text (typed
// into the description box) and confirms; the choice is saved and the main
// menu opens. Seven language buttons set and save the language and open the
// screen again in it.
#include <array>
#include <string>

#include "game/panels/rules/text_page.h"
#include "game/screens/career_screen.h"
#include "game/text/rules/palette.h"
#include "orv/ui/controls.h"

namespace orvanta {

class Scn_Companies : public CareerScreen {
    ORV_CLASS(Scn_Companies, CareerScreen)
public:
    struct AirlineButton {
        int id;
        const char* button;  // node name under kAirlines
        const char* shown;   // the name this screen shows
    };
    static constexpr std::array<AirlineButton, 7> kAirlineButtons = {{
        {1, "cp1", "Lifthans Airlines"},
        {2, "cp2", "Aviasia"},
        {3, "cp3", "Nordic Airlines"},
        {4, "cp4", "Air Classic"},
        {5, "cp5", "Aero Fleet"},
        {6, "cp6", "Air Goal"},
        {7, "cp7", "Green Bird"},
    }};
    struct LanguageButton {
        const char* button;  // node name under kLanguages
        const char* code;
    };
    // lg_it is the Chinese button: the game has no Italian.
    static constexpr std::array<LanguageButton, 7> kLanguageButtons = {{
        {"lg_en", "en"},
        {"lg_fr", "fr"},
        {"lg_pt", "pt"},
        {"lg_es", "es"},
        {"lg_de", "de"},
        {"lg_jp", "ja"},
        {"lg_it", "zh"},
    }};

    static constexpr const char* kHeading = "RichTextLabel2";
    static constexpr const char* kAirlines = "Airlines";
    static constexpr const char* kDescription = "Description/RichTextLabel";
    static constexpr const char* kConfirm = "Button3";
    static constexpr const char* kLanguages = "Languages";

    // The description of an airline as the box types it.
    static TextPage description_page(int airline_id, const Palette& palette);

    // An airline button: the choice in memory (saved by confirm or a language button).
    void pick_airline(int airline_id);
    // Button3: saves and opens the main menu, or warns when no airline is picked.
    void _on_Button3_pressed();
    // A language button: stores and saves the language, then opens the screen again.
    void pick_language(const std::string& code);
    // The airline the save names (1-7), or 0 when it names none of them.
    int picked_airline() const;

protected:
    void _enter_tree() override;
    void _ready() override;

private:
    void type_description(const TextPage& page);
    Palette palette_;
};

}  // namespace orvanta
