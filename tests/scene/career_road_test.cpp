// The first road of a career through the real screens: the airline choice,
// the main menu's first opening, the plane shop with a crew of four, and
// back to the main menu with the airliner in the fleet, saved at each step.
#include "career_fixture.h"
#include "career_steps.h"
#include "game/screens/Scn_Buy_Plane.h"
#include "game/screens/Scn_Companies.h"

namespace {

using careertest::CareerScene;

class CareerRoad : public CareerScene {};

TEST_F(CareerRoad, NewCareerChoosesAnAirlineBuysAnAirlinerAndFindsItInTheFleet) {
    open("Companies");
    ASSERT_NO_FATAL_FAILURE(orvtest::choose_airline(tree, ui, "cp4"));
    EXPECT_EQ(saved()["company_ID"], 4);
    EXPECT_EQ(saved()["npcs"].size(), 6u);

    ASSERT_NO_FATAL_FAILURE(orvtest::buy_first_airliner(tree, ui));

    const orv::Value file = saved();
    EXPECT_EQ(file["player"]["cash"].get<double>(), 418000.0 - 350000.0);
    EXPECT_EQ(file["planes_owned"].back(), 1);
    EXPECT_EQ(gm->fleetList, (std::vector<int>{3}));  // the new slot after the three private planes
    // The flight button now leads on.
    ASSERT_TRUE(ui.click("Actions/GOFlight"));
    EXPECT_EQ(scene_name(), "Select_Plane");
}

}  // namespace
