#pragma once
// Scn_Slct_Plane: flight selection, the road into every flight. The player
// picks the map and a flight mode (the modes open with XP), then for route
// and cargo flights which airliner of the fleet to fly (each with the route
// drawn for it), for free and follow-path flights which owned plane; sets the
// ticket price, and presses GO. Every mode choice draws one route per fleet
// airliner and rolls the weather. The choices go to GameManager's per-flight
// values; route flights go on to the pre-flight briefing, the free modes to
// the flight scene of the map, training to the training scene, all through
// the loading screen. The fire-fighting and cargo offers are panels of this
// screen.
#include <cstdint>
#include <string>
#include <vector>

#include "game/screens/career_screen.h"
#include "game/screens/rules/flight_select_rules.h"
#include "orv/ui/controls.h"

namespace orvanta {

class GameManager;

class Scn_Slct_Plane : public CareerScreen {
    ORV_CLASS(Scn_Slct_Plane, CareerScreen)
public:
    const std::string tscn_Name = "Select_Plane";
    int idplane = 0;               // aircraft ID on display
    int idroute = 0;               // route of the layout's route card; nothing changes it
    int arrayIDX = 0;              // fleet slot on display (position in the fleet)
    int playerinFleet = -1;        // position in fleetList of the airliner on display
    std::vector<int> routesArray;  // route IDs of the last draw
    double minDist = 1;            // km, limit of the beginner re-draw
    int counter = 0;               // beginner re-draws of this visit
    bool cargoSet = false;         // the cargo offer of this visit is rolled

    // The mode chosen so far (None while the mode menu is open).
    flight_select::Mode mode() const { return mode_; }
    // GO hands over only after a mode choice has drawn the routes.
    bool can_go() const;
    // What the game's content holds for the modes on the chosen map.
    flight_select::MissionContent mission_content() const;
    // Whether a mode can be flown on the chosen map; a mode that cannot is
    // neither charged for nor started.
    bool mode_ready(flight_select::Mode mode) const;

    // Parts of the screen by path from the root.
    static constexpr const char* kModeMenu = "flightMode";
    static constexpr const char* kRoutes = "flightMode/Routes";
    static constexpr const char* kFreeFlight = "flightMode/FreeFlight";
    static constexpr const char* kFollowFlight = "flightMode/FollowFlight";
    static constexpr const char* kNavFlight = "flightMode/NavFlight";
    static constexpr const char* kFirefight = "flightMode/Firefight";
    static constexpr const char* kCargo = "flightMode/Cargo";
    static constexpr const char* kMapMenu = "flightMode/mapMenu";
    static constexpr const char* kDateLabel = "MainContainer/DateLabel";
    static constexpr const char* kRouteList = "MainContainer/PanelRoutes";
    static constexpr const char* kRouteRows = "MainContainer/PanelRoutes/C1";
    static constexpr const char* kBigPicture = "MainContainer/panel_Plane/panelCenter";
    static constexpr const char* kPanelPlane = "MainContainer/panel_Plane";
    static constexpr const char* kPanelLeft = "MainContainer/panelLeft";
    static constexpr const char* kThumb = "MainContainer/panelLeft/PlaneThumb";
    static constexpr const char* kPlaneSheet = "MainContainer/panelLeft/RichTextLabel2";
    static constexpr const char* kTicketPanel = "MainContainer/panelRight/Panel2";
    static constexpr const char* kTicketLabel = "MainContainer/panelRight/Panel2/TKT_Price";
    static constexpr const char* kDecreasePrice = "MainContainer/panelRight/Panel2/decreasePrice";
    static constexpr const char* kIncreasePrice = "MainContainer/panelRight/Panel2/increasePrice";
    static constexpr const char* kMonitor = "MainContainer/panelRight/Text_MonitSmall";
    static constexpr const char* kRouteCard = "MainContainer/panelRight/RichTextLabel3";
    static constexpr const char* kPrior = "MainContainer/panelRight/Panel_Keys/btn_prior";
    static constexpr const char* kNext = "MainContainer/panelRight/Panel_Keys/btn_next";
    static constexpr const char* kGO = "MainContainer/panelRight/Panel_Keys/GO";
    static constexpr const char* kBack = "MainContainer/panelRight/Panel_Keys/Button2";
    static constexpr const char* kFirePanel = "FirefightPanel";
    static constexpr const char* kFireBuy = "FirefightPanel/ButtonBuy";
    static constexpr const char* kFireRent = "FirefightPanel/ButtonRent";
    static constexpr const char* kRentPrice = "FirefightPanel/rentPrice";
    static constexpr const char* kFireQuit = "FirefightPanel/btn_quit";
    static constexpr const char* kConfirm = "Confirm";
    static constexpr const char* kConfirmText = "Confirm/text";
    static constexpr const char* kConfirmButton = "Confirm/btn_confirm";
    static constexpr const char* kCancelButton = "Confirm/btn_cancel";
    static constexpr const char* kCargoPanel = "CargoFlightPanel";
    static constexpr const char* kCargoOffer = "CargoFlightPanel/Offer/InstructorLabel";
    static constexpr const char* kCargoGoods = "CargoFlightPanel/goods";
    static constexpr const char* kCargoGlyph = "CargoFlightPanel/goodsFrame/glyph";
    static constexpr const char* kCargoPrize = "CargoFlightPanel/Prize/InstructorLabel";
    static constexpr const char* kGoCargo = "CargoFlightPanel/btn_GoCargo";
    static constexpr const char* kCancelCargo = "CargoFlightPanel/btn_CancelCargo";
    static constexpr const char* kCtrlPanel = "CtrlDetectPanel";
    static constexpr const char* kCtrlButton = "CtrlDetectPanel/btn_Controller";

    // Set-up steps and the selection machinery.
    void setButtons();
    void set_mapMenu();
    void go_SelectPlane();
    void get_weatherConditions();
    void set_rows();
    void update_lista();

    // Mode choices.
    void _on_Routes_button_up();
    void _on_FreeFlight_button_up();
    void _on_FollowFlight_button_up();
    void _on_NavFlight_button_up();
    void _on_Firefight_button_up();
    void _on_Cargo_button_up();
    void _on_mapMenu_item_selected(int index);

    // Plane walk, ticket price, GO and back.
    void _on_btn_prior_pressed();
    void _on_btn_next_pressed();
    void _on_decreasePrice_pressed();
    void _on_increasePrice_pressed();
    void step_ticket_price(bool up);
    void _on_ButtonGO_button_up();
    void _on_Button2_pressed();

    // The fire-fighting offer.
    void buyFFighting();
    void _confirmed();
    void rent();
    void _on_fire_cancel();
    void go_firefighting();
    // The cargo offer.
    void go_Cargo();
    void _on_btn_GoCargo_pressed();
    void _on_btn_CancelCargo_pressed();

    void onControllerDetected();

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _enter_tree() override;
    void _ready() override;
    void _process(double delta) override;
    void _input(orv::InputEvent& event) override;

private:
    double xp() const;
    void connect_handlers();
    void set_safe_Area();
    void show_ticket_price();
    void walk(bool forward);
    void show_plane();
    // The livery the side views show for an aircraft: the player's airline
    // on an airliner, the plane's own paint on a private one.
    int livery_of(int64_t plane_id) const;
    void choose_free_mode(bool follow_path);
    void refresh_go();
    void open_confirm(const std::string& text, bool can_confirm);
    void leave_for(const std::string& target);

    flight_select::Mode mode_ = flight_select::Mode::None;
    bool leaving_ = false;
    bool walked_by_event_[2] = {false, false};  // back, forward: stepped by an event this frame
};

}  // namespace orvanta
