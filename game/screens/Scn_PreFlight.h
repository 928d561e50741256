#pragma once
// Scn_PreFlight: the briefing before a route flight. It shows the flown
// airliner turning in the airline's livery, its registration, crew and
// route; works out how many passengers book at the saved ticket price with
// this crew, the occupancy, the passengers of the cabin and their boarding
// passports, and the expected earnings, costs and XP; and lets the player
// choose between air-traffic control and own radio-compass navigation before
// the flight scene of the map opens through the loading screen. Every figure
// goes to GameManager for the flight scene; nothing is saved here.
#include <string>
#include <vector>

#include "game/screens/career_screen.h"
#include "game/screens/rules/preflight_rules.h"
#include "game/text/rules/palette.h"
#include "game/text/rules/type_clock.h"
#include "orv/ui/controls.h"

namespace orvanta {

class GameManager;
struct Route;

class Scn_PreFlight : public CareerScreen {
    ORV_CLASS(Scn_PreFlight, CareerScreen)
public:
    const std::string tscn_Name = "PreFlight";

    // Copies of GameManager's fleet list and flown position, taken when the scene enters the tree.
    std::vector<int> fleetList;
    int playerinFleet = 0;
    int planeIDX = 0;  // aircraft ID of the flown fleet slot
    int passgrs = 0;
    int ris = 0;
    double distancia = 0;
    double timerboarding = 0;
    // The typewriter of the route summary and the flight plan (both typed side by side).
    TypeClock typing;
    static constexpr double kTypeTick = 0.015;
    static constexpr double kPassportDelay = 3.0;  // seconds after set-up
    // A route length that the map has not reported by then is taken from the route itself.
    static constexpr double kDistanceWait = 0.25;

    // Parts of the screen by path from the root.
    static constexpr const char* kWorld = "ViewportContainer/Viewport/World";
    static constexpr const char* kInstancer = "ViewportContainer/Viewport/World/Terrain/INSTANCER";
    static constexpr const char* kPivot = "ViewportContainer/Viewport/World/Pivot";
    static constexpr const char* kCamera = "ViewportContainer/Viewport/World/Pivot/gear/Camera";
    static constexpr const char* kReady = "readyscreen";
    static constexpr const char* kBG = "UI/BG";
    static constexpr const char* kDate = "UI/MainContainer/PanelUpper/date";
    static constexpr const char* kLogo = "UI/MainContainer/PanelUpper/LogoTex";
    static constexpr const char* kPlaneName = "UI/MainContainer/PanelUpper/planeName";
    static constexpr const char* kPlanePrefix = "UI/MainContainer/PanelUpper/planePrefix";
    static constexpr const char* kCrew = "UI/MainContainer/PanelUpper/CrewContainer";
    static constexpr const char* kPanelMap = "UI/MainContainer/PanelMap";
    static constexpr const char* kMapa = "UI/MainContainer/PanelMap/MAPA";
    static constexpr const char* kMapText = "UI/MainContainer/PanelMap/RichTextLabel7";
    static constexpr const char* kPageFlightPlan = "UI/MainContainer/FlightPlan";
    static constexpr const char* kPageMap = "UI/MainContainer/FlightPlan2";
    static constexpr const char* kPageInfo = "UI/MainContainer/FlightPlan3";
    static constexpr const char* kCrewList = "UI/MainContainer/FlightPlan/crewList";
    static constexpr const char* kNotebook = "UI/MainContainer/FlightPlan2/Notebook/CnvsLayer";
    static constexpr const char* kOccupancy =
        "UI/MainContainer/FlightPlan2/Notebook/CnvsLayer/Panel2/OccupancytLabel2";
    static constexpr const char* kCabin = "UI/MainContainer/FlightPlan2/Notebook/CnvsLayer/Panel2/Cabin";
    static constexpr const char* kExpected = "UI/MainContainer/FlightPlan2/RichTextLabel6";
    // The map page's two views of the expected-results text: the expected
    // figures and the crew's attributes.
    static constexpr const char* kTabExpected = "UI/MainContainer/FlightPlan2/btn_expected";
    static constexpr const char* kTabCrew = "UI/MainContainer/FlightPlan2/btn_crewAtt";
    static constexpr const char* kPrior = "UI/MainContainer/Pages/btn_prior";
    static constexpr const char* kPriorRoute = "UI/MainContainer/Pages/btn_priorRoute";
    static constexpr const char* kInfo = "UI/MainContainer/Pages/btn_info";
    static constexpr const char* kRlabel = "UI/MainContainer/panelRight/Rlabel";
    static constexpr const char* kRouteText = "UI/MainContainer/panelRight/RouteText";
    static constexpr const char* kGO = "UI/MainContainer/panelRight/Panel_Keys/GO";
    static constexpr const char* kButtonGO = "UI/PanelNAV/BG/ButtonGO";
    static constexpr const char* kBack = "UI/MainContainer/panelRight/Panel_Keys/Button2";
    static constexpr const char* kNav = "UI/PanelNAV/BG";
    static constexpr const char* kATC = "UI/PanelNAV/BG/ATC";
    static constexpr const char* kNOATC = "UI/PanelNAV/BG/NOATC";
    static constexpr const char* kAtcLabel = "UI/PanelNAV/BG/atcLabel";
    static constexpr const char* kAdfLabel = "UI/PanelNAV/BG/adfLabel";
    static constexpr const char* kPhoto = "UI/PanelNAV/BG/Photo/base";
    static constexpr const char* kExplain = "UI/PanelNAV/BG/ExplainText";
    static constexpr const char* kPassport = "UI/PanelPassport";

    static constexpr const char* kAtcText =
        "Adjust the auto-pilot according to the instructions received by the Air Traffic Control.";
    static constexpr const char* kOwnNavText =
        "Set ADF and COURSE by yourself (you can find them on Map). Must to know how to navigate by "
        "Radio-Compass.";

    // The steps of the set-up, callable on their own.
    void calc_crewAtt();
    // The crew cost per flight of the flown slot, as the end of the flight charges it.
    int slot_crew_cost() const;
    void pssg_number();
    void generate_passagers();
    void instancia();
    void set_crew();
    // The map's report of the length of the route line it drew (map units),
    // through its `ddist` signal.
    // Acts once; later reports change nothing.
    void _got_dist(double map_length);
    // The expected figures from the route length in km.
    void calc_result();
    // The layout's calls: the expected figures to the expected-results text,
    // a crew cost and net for a changed crew attribute, and the crew summary.
    void call_result();
    void change_result();
    void call_crewOverall();

    void _on_ButtonGO_button_up();
    void _on_Button2_button_up();
    void _on_btn_prior_button_up();
    void _on_btn_priorRoute_button_up();
    void _on_btn_info_button_up();
    void _on_ATC_button_up();
    void _on_NOATC_button_up();
    // The map page's tabs: the expected figures, or the crew's attributes.
    void _on_btn_expected_button_up();
    void _on_btn_crewAtt_button_up();
    // True while the expected-results text shows the crew's attributes.
    bool showing_crew() const { return crew_view_; }

    // True once the route length is known and the expected figures are made.
    bool figures_ready() const { return got_dist_; }
    // The fleet slot being flown.
    int flown_slot() const { return slot_; }

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _enter_tree() override;
    void _ready() override;
    void _process(double delta) override;

private:
    const Route* route() const;
    void set_mapa();
    void write_texts();
    void type_texts(double delta);
    void show_page(const char* page);  // nullptr hides all three
    void close_map_page();
    void open_map_page();
    void set_nav_choice(bool atc);
    void show_nav_choice(bool atc);
    void start_flight();
    int general_condition() const;
    void show_tabs();

    int slot_ = 0;
    bool got_dist_ = false;
    bool map_connected_ = false;
    bool passport_shown_ = false;
    bool leaving_ = false;
    bool crew_view_ = false;
    double distance_wait_ = 0;
    Palette palette_;
};

}  // namespace orvanta
