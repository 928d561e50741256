// The cockpit message box and the check list in the real HUD scene: typing
// with a click per letter, the 15-s auto-hide, a co-pilot remark replacing an
// ATC instruction, the co-pilot's portrait, and the check list of each mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/data/crew_records.h"
#include "hud_fixture.h"

namespace {

using namespace hudtest;

// Full path of the box's panel. The tests reach its parts by appending to it, such as
// /Frame/copilot for the portrait and /Frame/Panel2, which shows with an ATC instruction and not
// with a co-pilot remark.
constexpr const char* kPanel = "HUD/ContainerPOS/VBox/HBox/VBoxCenter/MSSGPanel";

TEST_F(HudScene, AMessageTypesOutAndClosesItselfAfter15Seconds) {
    free_flight();
    open();
    EXPECT_FALSE(visible(kPanel)) << "the box starts with nothing shown";
    // Makes the message close by itself. With usaTimer false it stays up, as the ATC test below
    // shows, so the flag has to be set before the message is called.
    gm->usaTimer = true;
    box->call_copilot(2);
    ASSERT_TRUE(visible(kPanel));
    EXPECT_TRUE(visible(std::string(kPanel) + "/Frame/copilot"));
    EXPECT_FALSE(visible(std::string(kPanel) + "/Frame/Panel2"));
    EXPECT_EQ(box->text(), "Co-Pilot:\n\nYou have control, Captain.");
    EXPECT_EQ(box->visible_characters(), 0);

    // One letter every 0.05 s (three or four frames), a click with each.
    const int total = box->total_character_count();
    // One second of frames. At three frames a letter that gives 60 / 3 = 20 letters, at four 60 /
    // 4 = 15; the lower bound of 14 allows for one letter lost at the start.
    ui.frames(60);
    EXPECT_GE(box->visible_characters(), 14);
    EXPECT_LE(box->visible_characters(), 20);
    int frames = 60;
    // The cap of 840 frames ends the loop if typing stalls. It also keeps the wait below positive,
    // because that subtracts the frames spent here from about 882.
    while (box->visible_characters() < total && frames < 14 * 60) {
        ui.frames();
        ++frames;
    }
    EXPECT_EQ(box->visible_characters(), total);
    EXPECT_EQ(box->typewriter().revealed(), static_cast<uint64_t>(total));
    EXPECT_EQ(box->typewriter().clicks(), static_cast<uint64_t>(total));
    ASSERT_NE(box->typewriter().click_player(), nullptr);
    EXPECT_EQ(box->typewriter().click_player()->name(), "AudioType");

    // Brings the total to about 14.7 s since the message was called, however long the typing took.
    // The 30 frames after it end near 15.2 s, so the two checks lie on either side of the limit.
    ui.frames(int(14.7 * 60) - frames);
    EXPECT_TRUE(visible(kPanel)) << "still up just before 15 s";
    ui.frames(30);
    EXPECT_FALSE(visible(kPanel));
    EXPECT_FALSE(visible(std::string(kPanel) + "/Frame/copilot"));
    EXPECT_FALSE(box->counter);
    // The clock goes back to zero on closing, so the next message gets its full time.
    EXPECT_EQ(box->timerK2, 0.0);
}

TEST_F(HudScene, AnAtcInstructionStaysUntilACopilotRemarkReplacesIt) {
    free_flight();
    gm->arrayIDX = 1;
    // One record per fleet slot, fields split by slashes. With arrayIDX at 1 the second is used:
    // type 2, base 3, hair 17, glasses 2, which are the numbers in the picture paths checked at
    // the end.
    gm->data["copilots"] = orv::Value::array({"1/1/1/0/1/1/50/50/50", "2/3/17/2/4/5/60/70/80"});
    open();
    gm->usaTimer = false;
    box->_call_mssg(5, 3000);
    // The heading is padded to three places, so 5 becomes two spaces and a 5. That is why the text
    // searched for below has three spaces after the word heading.
    EXPECT_EQ(box->anguloToWP, "  5");
    EXPECT_EQ(box->altitude, "3000");
    EXPECT_TRUE(visible(std::string(kPanel) + "/Frame/Panel2"));
    // 20 s, well past the 15 s after which a timed message would have closed.
    ui.frames(20 * 60);
    EXPECT_TRUE(visible(kPanel)) << "an instruction does not close by itself";
    EXPECT_EQ(box->visible_characters(), box->total_character_count());
    EXPECT_NE(box->text().find("turn heading   5"), std::string::npos) << box->text();

    gm->usaTimer = true;
    box->call_copilot(4);
    EXPECT_EQ(box->visible_characters(), 0) << "the remark types from its first letter";
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(box->text().rfind("Co-Pilot:", 0), 0u) << box->text();
    EXPECT_EQ(box->text().find("ATC :"), std::string::npos) << "the instruction does not come back";
    // Only the text is replaced. The box keeps the instruction's heading and altitude, so the
    // values asked for are still there once the remark is on screen.
    EXPECT_EQ(box->anguloToWP, "  5");
    EXPECT_EQ(box->altitude, "3000");
    EXPECT_FALSE(visible(std::string(kPanel) + "/Frame/Panel2"));
    EXPECT_TRUE(visible(std::string(kPanel) + "/Frame/copilot"));
    // The portrait of the fleet slot's co-pilot.
    const std::string face = std::string(kPanel) + "/Frame/copilot/";
    EXPECT_EQ(at<orv::TextureRect>(face + "base")->get_property("texture"),
              "Assets/UI/npcs/type2/base/3.png");
    EXPECT_EQ(at<orv::TextureRect>(face + "hair")->get_property("texture"),
              "Assets/UI/npcs/type2/hair/17.png");
    EXPECT_EQ(at<orv::TextureRect>(face + "glss")->get_property("texture"),
              "Assets/UI/npcs/type2/glss/2.png");
}

TEST_F(HudScene, ACorruptCopilotRecordStillGivesPicturesThatExist) {
    free_flight();
    gm->arrayIDX = 0;
    // Read in the same order as a good record, this gives .. for type and base, x for hair and 9
    // for glasses. Each layer must still end in a picture path that has no .. in it and resolves
    // in the game's content.
    gm->data["copilots"] = orv::Value::array({"../../x/9/../y"});
    open();
    box->call_copilot(1);
    for (const char* layer : {"base", "hair", "glss"}) {
        const std::string path = at<orv::TextureRect>(std::string(kPanel) + "/Frame/copilot/" + layer)
                                     ->get_property("texture")
                                     .get<std::string>();
        EXPECT_EQ(path.find(".."), std::string::npos) << path;
        EXPECT_TRUE(orv::content().resolve(path).has_value()) << path;
    }
}

// On other flights this record would give type 2 and base 3. In training the record is passed over
// and the portrait is type 1, base 1.
TEST_F(HudScene, TheTrainingFlightKeepsTheInstructorsPortrait) {
    training_flight();
    gm->data["copilots"] = orv::Value::array({"2/3/17/2/4/5/60/70/80"});
    open();
    box->call_copilot(3);
    EXPECT_EQ(at<orv::TextureRect>(std::string(kPanel) + "/Frame/copilot/base")->get_property("texture"),
              "Assets/UI/npcs/type1/base/1.png");
}

// Every mode is sent the same steps, including ones its list has no row for and the made-up BOGUS,
// which must do nothing. In each list one row stays unticked: 11 of 12 on the route, 6 of 7 in
// training, 8 of 9 on the circuit.
TEST_F(HudScene, TheCheckListOfEachFlightModeTicksItsOwnRows) {
    const std::vector<std::string> steps = {"NAV",   "FLAP15", "THRTUP", "TKOFF",  "GEARUP", "APON", "ATC",
                                            "SPEED", "FLAP45", "GEARDW", "LANDED", "GATE",   "BOGUS"};
    struct Case {
        const char* what;
        bool follow_path, training;
        const char* list;
        std::vector<std::string> ticked;  // row nodes that show the tick afterwards
        int rows;
    };
    const Case cases[] = {
        {"route",
         false,
         false,
         "Route",
         {"HBox", "HBox2", "HBox3", "HBox12", "HBox11", "HBox4", "HBox14", "HBox7", "HBox8", "HBox9",
          "HBox10"},
         12},
        {"training", false, true, "Training", {"HBox", "HBox2", "HBox3", "HBox12", "HBox11", "HBox4"}, 7},
        {"follow path",
         true,
         false,
         "Circuit",
         {"HBox2", "HBox3", "HBox12", "HBox11", "HBox4", "HBox7", "HBox8", "HBox9"},
         9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        free_flight();
        gm->followPathMode = c.follow_path;
        gm->trainingSession = c.training;
        open(false);
        for (const char* name : {"Route", "Training", "Circuit"})
            EXPECT_EQ(visible("HUD/ContainerPOS/VBox/HBox/VBoxL/CheckList/" + std::string(name)),
                      name == std::string(c.list))
                << name;
        // The second pass shows that a step reported again leaves its row ticked instead of
        // switching it back.
        for (int twice = 0; twice < 2; ++twice)
            for (const std::string& s : steps) list->set_param(s);
        // Every row of every list: ticked exactly when it is one of the mode's ticked rows.
        for (const char* name : {"Route", "Training", "Circuit"}) {
            orv::Node* l = list->find_child(name);
            ASSERT_NE(l, nullptr);
            if (name == std::string(c.list)) {
                EXPECT_EQ(l->child_count(), c.rows);
            }
            for (const auto& row : l->children()) {
                auto* icon = row->find_of_type<orv::TextureRect>(false);
                ASSERT_NE(icon, nullptr) << row->name();
                // False for all rows of the two lists that are not in use, so a tick that lands in
                // a hidden list fails the test as well.
                const bool want = name == std::string(c.list) &&
                                  std::find(c.ticked.begin(), c.ticked.end(), row->name()) != c.ticked.end();
                EXPECT_EQ(icon->get_property("texture") == orv::Value("Assets/UI/Icons/Checked.png"), want)
                    << name << "/" << row->name();
            }
        }
        // ATC is among the steps sent, twice, and still does not count as ticked in any mode.
        EXPECT_FALSE(list->is_ticked("ATC"));
    }
}

// The phone flag is set before open(), so it is already there when the HUD starts and picks its
// font. The status screen beside the list is hidden on a phone.
TEST_F(HudScene, OnAPhoneTheCheckListUsesTheSmallFont) {
    free_flight();
    gm->mobile = true;
    open(false);
    auto* caption = at<orv::Label>("HUD/ContainerPOS/VBox/HBox/VBoxL/CheckList/Route/HBox2/Caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->get_property("font_size"), 18);
    EXPECT_FALSE(visible("HUD/ContainerPOS/VBox/HBox/VBoxL/Screen"));
}

}  // namespace
