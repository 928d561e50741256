#pragma once
// ArrivingManager: closes a flight. It sits under the flight scene's world
// and waits 12 s of game time after the flight counts as arrived (route
// flights, training) or delivered (cargo), then opens the achievement card.
// For a route flight the card's button hands over to the route-flight
// accounting: the result sheet lists the flown plane and every other
// airliner of the fleet, the planes wear, taxes are taken by fleet size and
// cash, passengers, XP, the completed flight and the rivals' XP are booked
// and saved. The sheet's buttons end the flight (main menu, one day later)
// or let the player taxi on to the gate. The manager also keeps the XP that
// circuits and fire missions gather during the flight.
//
// The AI traffic manager (`AIManager`, a sibling under the world) is read
// through its properties "fleetList", "fleetRoutes", "my_aiPssgrs" and
// "playerDestino"; without it the other airliners fly no rows.
#include <string>
#include <vector>

#include "game/gplay/arrival/rules/flight_accounting.h"
#include "orv/node.h"

namespace orvanta {

class GameManager;

class ArrivingManager : public orv::Node {
    ORV_CLASS(ArrivingManager, orv::Node)
public:
    static constexpr double kCardDelay = 12.0;  // seconds of game time after the arrival
    static constexpr const char* kXpIconScene = "Assets/Fabs/Fx/XPScreen";

    // Parts reached in the top layer `CanvasTop`.
    static constexpr const char* kAchievePanel = "AchievePanel";
    static constexpr const char* kResultPanel = "ResultPanel";
    static constexpr const char* kXpInstancer = "XP_Instancer";
    static constexpr const char* kGoTraining = "GoTraining";

    double current_xp = 0;  // the player's XP when the scene was set up
    int contentment = 0;    // percent, drawn at set-up
    bool promotedK = false;
    double xpFromFollow = 0;  // circuit points and fires put out
    bool canGo = true;        // the card has not been opened yet
    double timer = 0;
    double mynet = 0, totalNet = 0;
    int totalPssgrs = 0;

    // The last sheet, as booked.
    const RouteFlightResult& last_result() const { return result_; }

    // The route-flight accounting and result sheet (the card's button).
    void arrived_routeFlight();
    // Shows the training instructions' closing page.
    void arrived_trainingSession();
    void check_promotion();
    void push_Results();

    void _on_btnEndFlight_button_up();
    void _on_btnContinue_button_up();

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _physics_process(double delta) override;

private:
    orv::Node* sheet() const;
    orv::Node* sheet_node(const std::string& path) const;
    Draw draw() const;
    RouteFlightInput flight_input() const;
    void fill_rows();
    void open_card(bool with_icon);

    RouteFlightResult result_;
};

}  // namespace orvanta
