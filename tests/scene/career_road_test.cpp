// The first road of a career through the real screens: the airline choice,
// the main menu's first opening, the plane shop with a crew of four, and
// back to the main menu with the airliner in the fleet, saved at each step.
#include "career_fixture.h"
#include "game/screens/Scn_Buy_Plane.h"
#include "game/screens/Scn_Companies.h"

namespace {

using careertest::CareerScene;
using orvanta::Scn_Buy_Plane;

class CareerRoad : public CareerScene {};

TEST_F(CareerRoad, NewCareerChoosesAnAirlineBuysAnAirlinerAndFindsItInTheFleet) {
    open("Companies");
    ASSERT_TRUE(ui.click(std::string(orvanta::Scn_Companies::kAirlines) + "/cp4"));
    ASSERT_TRUE(ui.click(orvanta::Scn_Companies::kConfirm));
    ASSERT_EQ(scene_name(), "MainMenu");
    EXPECT_EQ(saved()["company_ID"], 4);
    EXPECT_EQ(saved()["npcs"].size(), 6u);

    ui.frames();
    ui.type("plane");
    ui.key("Return", true);
    ui.key("Return", false);
    ASSERT_EQ(scene_name(), "Buy_Plane");
    for (const char* post : {"Pilot", "Button2", "Steward", "Stewardess"}) {
        ASSERT_TRUE(ui.click(std::string(Scn_Buy_Plane::kCrewRow) + "/" + post));
        ASSERT_TRUE(ui.click(std::string(Scn_Buy_Plane::kHire) + "/accept"));
    }
    ASSERT_TRUE(ui.click(Scn_Buy_Plane::kNext));  // the AN-26, $ 350,000
    ASSERT_TRUE(ui.click(Scn_Buy_Plane::kBuy));
    ASSERT_TRUE(ui.click(Scn_Buy_Plane::kConfirmButton));
    ASSERT_EQ(scene_name(), "MainMenu");

    const orv::Value file = saved();
    EXPECT_EQ(file["player"]["cash"].get<double>(), 418000.0 - 350000.0);
    EXPECT_EQ(file["planes_owned"].back(), 1);
    EXPECT_EQ(gm->fleetList, (std::vector<int>{3}));  // the new slot after the three private planes
    // The flight button now leads on.
    ASSERT_TRUE(ui.click("Actions/GOFlight"));
    EXPECT_EQ(scene_name(), "Select_Plane");
}

}  // namespace
