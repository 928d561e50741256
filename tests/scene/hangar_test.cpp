// The hangar with its real scene: the engineer's analysis and the repair
// prices as a table, the strict cash test, a repair tied to the plane it was
// started for (browsing on, a hire spending the cash meanwhile, leaving), an
// analysis result written only for the analysed plane, the engineer hire
// and its prices, browsing and the liveries.
#include <filesystem>

#include "career_fixture.h"
#include "game/data/fleet.h"
#include "game/node_helpers.h"
#include "game/panels/PanelHireEng.h"
#include "game/plane/parts/AnimManagerK.h"
#include "game/screens/Scn_Hangar.h"
#include "game/screens/rules/hangar_rules.h"
#include "game/text/SimpleMssg.h"
#include "orv/audio/audio_server.h"
#include "orv/scene3d/material.h"
#include "orv/scene3d/visual_instance3d.h"
#include "orv/ui/range.h"

namespace {

using careertest::CareerScene;
using orvanta::Conditions;
using orvanta::Fleet;
using orvanta::FleetSlot;
using orvanta::PanelHireEng;
using orvanta::PlaneSystem;
using orvanta::Scn_Hangar;

// An engineer whose three attributes are all `att` (mean and score `att`).
std::string engineer_with(double att) {
    // The attributes are the last three of the nine fields. The first six stay fixed, so two
    // engineers made here differ only in `att`.
    const std::string a = orvanta::attribute_text(att);
    return "2/1/5/0/3/4/" + a + "/" + a + "/" + a;
}

// One row of a test fleet. By the names the tests expect on screen, id 8 is the A319, 0 the CV240
// and 11 the Bae-Hawk.
struct Plane {
    int id;
    Conditions c;
};

// Tests set the fleet, engineer and cash in the career data first and then call open_hangar(),
// which fills `hangar` and `hire`. analyse() has to end with an offer before kFix can be clicked,
// and finish_repair() follows that click.
class HangarScene : public CareerScene {
protected:
    void SetUp() override {
        CareerScene::SetUp();
        // The real hangar, not the menu tests' stand-in.
        std::filesystem::remove(stand_ins.str() + "/Scenes/GamesScenes/Hangar.scene.json");
        orv::resources().clear();
        // The livery test expects a texture named 3.jpg, after this number.
        gm->data["company_ID"] = 3;
        // Tests that set no cash of their own count from this sum, such as 418000 - 13500 after a
        // repair.
        set_cash(418000);
    }
    // Replaces the whole fleet, so a table test can call it once per row. Planes get their slots
    // in the order given, which the tests then use as slot indexes.
    void fleet(const std::vector<Plane>& planes) {
        // Every slot list is emptied before the Fleet is made; otherwise planes of an earlier row
        // would stay in front and shift the slots.
        for (const auto& list : orvanta::kSlotLists) gm->data[list.key] = orv::Value::array();
        gm->data["for_sale"] = orv::Value::array();
        Fleet f(gm->data);
        int n = 0;
        for (const Plane& p : planes) {
            FleetSlot s;
            s.id = p.id;
            // The order is engine, avionics, hydraulics, so {80, 90, 85} means an engine at 80 and
            // avionics at 90.
            s.condition = {p.c.engine, p.c.avionics, p.c.hydraulics};
            for (auto& member : s.crew) member = "2/3/17/0/5/9/57.5/12.5/88/";
            // The count is raised before use: slot 0 becomes OR-1, slot 1 OR-2. The browsing test
            // relies on this.
            s.prefix = "OR-" + std::to_string(++n);
            f.add(s);
        }
    }
    void set_cash(double cash) { gm->data["player"]["cash"] = cash; }
    double cash() const { return orvanta::player_cash(gm->data); }
    double condition(int slot, PlaneSystem system) const {
        // A slot without a plane reads as -999, which no expected condition equals, so the
        // comparison fails with a telling figure.
        return orvanta::FleetView(gm->data).condition(slot, system).value_or(-999);
    }
    // Loads the scene and looks up both pointers afresh, since each opening builds a new scene and
    // the pointers of the one before must not be used again.
    void open_hangar() {
        open("Hangar");
        hangar = dynamic_cast<Scn_Hangar*>(tree.current_scene());
        ASSERT_NE(hangar, nullptr);
        hire = at<PanelHireEng>(Scn_Hangar::kHirePanel);
        ASSERT_NE(hire, nullptr);
        ui.frames(90);  // the curtain lifts once the plane stands
        // The ready node has to be gone by now, not merely hidden.
        ASSERT_EQ(at<orv::Node>(Scn_Hangar::kReady), nullptr);
    }
    std::string text_of(const std::string& path) {
        if (auto* l = at<orv::Label>(path)) return l->text();
        if (auto* b = at<orv::Button>(path)) return b->text();
        if (auto* r = at<orv::RichTextLabel>(path)) return r->text();
        return "<none>";
    }
    // Asks for visibility through all parents, so a shown button in a closed panel counts as
    // hidden. A missing node counts as hidden too.
    bool visible(const std::string& path) {
        auto* c = at<orv::CanvasItem>(path);
        return c && c->is_visible_in_tree();
    }
    // Starts the analysis and runs it until its bars are full.
    void analyse() {
        ASSERT_TRUE(ui.click(Scn_Hangar::kAnalyse));
        ASSERT_TRUE(hangar->canCall);
        // canCall stays true while the bars fill. The limit of 1500 frames turns an analysis that
        // never ends into a failed assertion instead of an endless loop.
        for (int i = 0; i < 1500 && hangar->canCall; ++i) ui.frames();
        ASSERT_FALSE(hangar->canCall);
    }
    // Runs the repair bar until the repair is over.
    void finish_repair() {
        // canfix is true while the repair runs, and it drops both when the repair succeeds and
        // when it is refused at the end. Callers therefore check cash and conditions themselves.
        for (int i = 0; i < 700 && hangar->canfix; ++i) ui.frames();
        ASSERT_FALSE(hangar->canfix);
    }
    std::string message() {
        auto* m = at<orvanta::SimpleMssg>(Scn_Hangar::kMessageText);
        // A closed message box gives "", even if its label still holds the last text.
        return m && visible(Scn_Hangar::kMessage) ? m->mssg : "";
    }
    // Builds the full expected text, plane name included, so a result shown for the wrong plane
    // fails as well as a wrong price.
    static std::string result_offer(const char* plane, int price) {
        return std::string(plane) + "\n" + orv::tr("K_HGR_RESULT") + "$ " +
               orvanta::GameManager::format(price);
    }

    // Both pointers are borrowed from the scene tree, which owns the nodes.
    Scn_Hangar* hangar = nullptr;
    PanelHireEng* hire = nullptr;
};

// --- analysis and repair prices ----------------------------------------------------------

TEST_F(HangarScene, AnalysisAndRepairPrices) {
    // The prices fit (100 - mean) x factor x 180 for this A319. In the first row the mean is 85
    // and the factor 5: 15 x 5 x 180 = 13500. With factors 2 and 8 the same 15 points cost 5400
    // and 21600.
    const struct {
        const char* what;
        // A condition below 0 enters the mean as it is: (-5 + 100 + 100) / 3 = 65, and 35 x 5 x
        // 180 = 31500. Raised to 0 first, it would give 30000.
        Conditions c;
        // The factor falls as the attribute rises: 50 gives 5 and 55.5 gives 4.45, for 15 x 4.45 x
        // 180 = 12015. Rounding the factor to 4 would give 10800.
        double engineer;
        // False from a mean of 99.5 up, where nothing is left to repair. At 99.4 an offer remains:
        // 0.6 x 5 x 180 = 540.
        bool offered;
        int price;
        const char* engine_label;  // the finished engine bar's figure
    } rows[] = {
        {"the worked example", {80, 90, 85}, 50, true, 13500, "80"},
        {"best engineer, factor 2", {80, 90, 85}, 85, true, 5400, "80"},
        {"worst engineer, factor 8", {80, 90, 85}, 15, true, 21600, "80"},
        {"a factor of 4.45, not rounded", {80, 90, 85}, 55.5, true, 12015, "80"},
        {"mean 99.4: a small offer", {99.4, 99.4, 99.4}, 50, true, 540, "99.4"},
        {"mean 99.5 counts as 100", {99.5, 99.5, 99.5}, 50, false, 0, "99.5"},
        {"a condition below 0", {-5, 100, 100}, 50, true, 31500, "-5"},
        {"as new", {100, 100, 100}, 50, false, 0, "100"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        fleet({{8, r.c}});
        // The engineer is written before the scene opens, so that the scene starts with this row's
        // record.
        gm->data["engineer"] = engineer_with(r.engineer);
        open_hangar();
        analyse();
        EXPECT_TRUE(visible(Scn_Hangar::kAnalysisPanel));
        EXPECT_EQ(text_of(std::string(Scn_Hangar::kBarEngine) + "/status"),
                  orv::tr("K_HGR_ENGINE") + r.engine_label + " %");
        EXPECT_EQ(text_of(Scn_Hangar::kResult),
                  r.offered ? result_offer("A319", r.price) : "A319\n" + orv::tr("K_HGR_RESULT2"));
        // The repair button and the filler take turns: one of the two is visible for each result.
        EXPECT_EQ(visible(Scn_Hangar::kFix), r.offered);
        EXPECT_EQ(visible(Scn_Hangar::kFiller), !r.offered);
    }
}

// The cost is 13500 in each row. Cash has to exceed it: 13500 is refused just like 13499, and
// 13501 repairs and leaves 1.
TEST_F(HangarScene, CashEqualToTheCostIsRefusedAndOneDollarMoreRepairs) {
    const struct {
        double cash;
        bool repaired;
    } rows[] = {{13500, false}, {13499, false}, {13501, true}, {20000.5, true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.cash);
        fleet({{8, {80, 90, 85}}});
        gm->data["engineer"] = engineer_with(50);
        set_cash(r.cash);
        open_hangar();
        analyse();
        count_saves();
        // The counter is set back here, after opening and analysing, so that only saves caused by
        // the repair click count in this row.
        saves = 0;
        ASSERT_TRUE(ui.click(Scn_Hangar::kFix));
        EXPECT_EQ(hangar->canfix, r.repaired);
        if (!r.repaired) {
            EXPECT_EQ(text_of(Scn_Hangar::kResult), orv::tr("K_NEEDMONEY"));
            EXPECT_TRUE(visible(Scn_Hangar::kFix)) << "the offer stays";
            // A refusal must also hold later: these frames would let a repair that started after
            // all reach the cash or the plane.
            ui.frames(600);
            EXPECT_EQ(cash(), r.cash);
            EXPECT_EQ(condition(0, PlaneSystem::Engine), 80);
            EXPECT_EQ(saves, 0);
            continue;
        }
        // A few frames let the repair panel appear before it is checked.
        ui.frames(10);
        EXPECT_TRUE(visible(Scn_Hangar::kRepairPanel));
        finish_repair();
        EXPECT_DOUBLE_EQ(cash(), r.cash - 13500);
        for (PlaneSystem s : orvanta::kPlaneSystems) EXPECT_EQ(condition(0, s), 100);
        EXPECT_EQ(saves, 1);
        // The saved copy must already hold the lowered cash, so the save has to come after the
        // charge.
        EXPECT_DOUBLE_EQ(orvanta::player_cash(saved()), r.cash - 13500);
        EXPECT_FALSE(visible(Scn_Hangar::kRepairPanel));
        EXPECT_FALSE(visible(Scn_Hangar::kAnalysisPanel));
        EXPECT_EQ(text_of(Scn_Hangar::kGeneral), orv::tr("K_HGR_GENERAL") + "\n100 %");
        // The label shows whole dollars. For 20000.5 the rest is 6500.5, which llround takes to
        // 6501, while the stored cash keeps its fraction.
        EXPECT_EQ(text_of(Scn_Hangar::kCashLabel),
                  orv::tr("K_CASH") + "$ " +
                      orvanta::GameManager::format(static_cast<int64_t>(std::llround(r.cash - 13500))));
    }
}

// --- the work belongs to its plane ----------------------------------------------------------

TEST_F(HangarScene, ARepairCompletesOnTheRepairedPlaneWhileThePlayerBrowsesOn) {
    // The second plane has other conditions, so a repair booked to the plane on show would change
    // slot 1 from 50 and be noticed.
    fleet({{8, {80, 90, 85}}, {0, {50, 50, 50}}});
    gm->data["engineer"] = engineer_with(50);
    open_hangar();
    analyse();
    ASSERT_TRUE(ui.click(Scn_Hangar::kFix));
    ASSERT_TRUE(hangar->canfix);
    // Browsing closes neither the repair nor its claim on slot 0, though the screen now shows slot
    // 1.
    ASSERT_TRUE(ui.click(Scn_Hangar::kNext));
    EXPECT_EQ(hangar->shown_slot(), 1);
    finish_repair();
    // The A319 of slot 0 is repaired at its own price; the CV240 on show is untouched.
    EXPECT_DOUBLE_EQ(cash(), 418000 - 13500);
    for (PlaneSystem s : orvanta::kPlaneSystems) {
        EXPECT_EQ(condition(0, s), 100);
        EXPECT_EQ(condition(1, s), 50);
    }
    EXPECT_EQ(text_of(Scn_Hangar::kGeneral), orv::tr("K_HGR_GENERAL") + "\n50 %") << "the plane on show";
}

// The cash test at the start is not enough, because hiring remains possible while the bar runs.
// The test is made again at the end, and a failure there leaves cash, conditions and save alone.
TEST_F(HangarScene, ARepairTestsTheCashAgainWhenItCompletes) {
    fleet({{8, {80, 90, 85}}});
    gm->data["engineer"] = engineer_with(50);
    open_hangar();
    analyse();
    ASSERT_TRUE(ui.click(Scn_Hangar::kFix));
    ASSERT_TRUE(hangar->canfix);
    // A new engineer is hired while the work runs, leaving less than the repair's price.
    ASSERT_TRUE(ui.click(Scn_Hangar::kHireButton));
    ASSERT_TRUE(hire->visible());
    // The hire passes the strict test and leaves exactly 13000, which is 500 short of the repair's
    // 13500.
    set_cash(hire->npc_cost + 13000);
    ASSERT_TRUE(ui.click(std::string(Scn_Hangar::kHirePanel) + "/accept"));
    ASSERT_DOUBLE_EQ(cash(), 13000);
    // Counting starts after the hire, whose own save would otherwise spoil the expected 0.
    count_saves();
    finish_repair();
    EXPECT_DOUBLE_EQ(cash(), 13000) << "nothing charged";
    EXPECT_EQ(condition(0, PlaneSystem::Engine), 80);
    EXPECT_EQ(condition(0, PlaneSystem::Avionics), 90);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(text_of(Scn_Hangar::kResult), orv::tr("K_NEEDMONEY"));
    // Unlike a refusal at the click, which keeps the offer, a refusal at the end takes the button
    // away.
    EXPECT_FALSE(visible(Scn_Hangar::kFix));
}

TEST_F(HangarScene, AnAnalysisResultIsWrittenOnlyForTheAnalysedPlane) {
    fleet({{8, {80, 90, 85}}, {0, {60, 60, 60}}});
    gm->data["engineer"] = engineer_with(50);
    open_hangar();
    ASSERT_TRUE(ui.click(Scn_Hangar::kAnalyse));
    // Five frames start the bars but are meant to leave them unfinished, so the browsing falls
    // within the analysis.
    ui.frames(5);
    ASSERT_TRUE(ui.click(Scn_Hangar::kNext));  // browse on while the bars fill
    // The wait is written out because analyse() would click the button again and start an analysis
    // for the plane now on show.
    for (int i = 0; i < 1500 && hangar->canCall; ++i) ui.frames();
    EXPECT_FALSE(hangar->canCall);
    // The analysis ended for slot 0 while slot 1 is shown, so the text stays at its placeholder
    // and no offer appears.
    EXPECT_EQ(text_of(Scn_Hangar::kResult), "-");
    EXPECT_FALSE(visible(Scn_Hangar::kFix));
    // Back on the analysed plane a new analysis gives its own result.
    ASSERT_TRUE(ui.click(Scn_Hangar::kPrior));
    analyse();
    EXPECT_EQ(text_of(Scn_Hangar::kResult), result_offer("A319", 13500));
}

TEST_F(HangarScene, LeavingDuringARepairChargesNothing) {
    fleet({{8, {80, 90, 85}}});
    gm->data["engineer"] = engineer_with(50);
    open_hangar();
    analyse();
    ASSERT_TRUE(ui.click(Scn_Hangar::kFix));
    // The bar gets only part of its run, so leaving falls within the repair.
    ui.frames(200);
    count_saves();
    ASSERT_TRUE(ui.click(Scn_Hangar::kBack));
    // The scene change needs frames to take effect before the new scene's name can be read.
    ui.frames(2);
    EXPECT_EQ(scene_name(), "MainMenu");
    EXPECT_EQ(cash(), 418000);
    EXPECT_EQ(condition(0, PlaneSystem::Engine), 80);
    // The audio server outlives the scene, so a bus level left changed by the hangar would carry
    // over into the menu.
    EXPECT_EQ(orv::AudioServer::get().get_bus_volume_db("Engines"), 0.0f);
}

// --- the engineer -------------------------------------------------------------------------

TEST_F(HangarScene, WithoutAnEngineerTheAnalysisIsRefused) {
    fleet({{8, {80, 90, 85}}});
    gm->data["engineer"] = "";
    open_hangar();
    EXPECT_EQ(text_of(Scn_Hangar::kAnalysisText), "\n\n" + orv::tr("K_HGR_ANALISE2"));
    ASSERT_TRUE(ui.click(Scn_Hangar::kAnalyse));
    EXPECT_EQ(message(), orv::tr("K_HGR_NEEDHIRE"));
    EXPECT_FALSE(visible(Scn_Hangar::kAnalysisPanel));
    EXPECT_FALSE(hangar->canCall);
    ASSERT_TRUE(ui.click(Scn_Hangar::kMessageCancel));
    // message() also returns "" for a hidden box, so this checks that the cancel button closed it.
    EXPECT_EQ(message(), "");
}

TEST_F(HangarScene, EngineerHirePricesAndTheStrictCashTest) {
    fleet({{8, {80, 90, 85}}});
    gm->data["engineer"] = "";
    open_hangar();
    ASSERT_TRUE(ui.click(Scn_Hangar::kHireButton));
    ASSERT_TRUE(hire->visible());
    // Every candidate's price follows the formula for some draw of f in [0.8, 1.2].
    for (int i = 0; i < 40; ++i) {
        const orvanta::EngineerRecord e = orvanta::read_engineer(hire->npc);
        EXPECT_EQ(hire->npc_att, e.score());
        // The draw itself is not visible from here, so the price is held between the formula's
        // results for the smallest and the largest f.
        EXPECT_GE(hire->npc_cost, orvanta::engineer_hire_price(e.score(), 0.8));
        EXPECT_LE(hire->npc_cost, orvanta::engineer_hire_price(e.score(), 1.2));
        // Prices come in steps of 4.
        EXPECT_EQ(static_cast<long long>(hire->npc_cost) % 4, 0);
        EXPECT_EQ(text_of(std::string(Scn_Hangar::kHirePanel) + "/LabelCost"),
                  "$ " + orvanta::GameManager::format(hire->npc_cost));
        ASSERT_TRUE(ui.click(std::string(Scn_Hangar::kHirePanel) + "/next"));
    }
    // Cash equal to the price is refused; the candidate stays on offer.
    const std::string candidate = hire->npc;
    const double price = hire->npc_cost;
    // Exactly the price, the edge of the strict test: one dollar less would not tell > from >=.
    set_cash(price);
    count_saves();
    ASSERT_TRUE(ui.click(std::string(Scn_Hangar::kHirePanel) + "/accept"));
    EXPECT_EQ(message(), orv::tr("K_NEEDMONEY"));
    EXPECT_TRUE(hire->visible());
    EXPECT_EQ(hire->npc, candidate);
    EXPECT_EQ(gm->data["engineer"], "");
    EXPECT_EQ(saves, 0);
    ASSERT_TRUE(ui.click(Scn_Hangar::kMessageCancel));
    // A dollar more hires, and the analysis names the new engineer at once.
    set_cash(price + 1);
    ASSERT_TRUE(ui.click(std::string(Scn_Hangar::kHirePanel) + "/accept"));
    EXPECT_FALSE(hire->visible());
    EXPECT_EQ(gm->data["engineer"], candidate);
    EXPECT_DOUBLE_EQ(cash(), 1);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(saved()["engineer"], candidate);
    const orvanta::EngineerRecord e = orvanta::read_engineer(candidate);
    EXPECT_EQ(hangar->nome + hangar->sobrenome, e.name());
    // One character more than the name is cut out, to include the line break. A longer name that
    // merely begins the same way fails.
    EXPECT_EQ(text_of(Scn_Hangar::kAnalysisText).substr(0, e.name().size() + 1), e.name() + "\n");
    EXPECT_EQ(text_of(Scn_Hangar::kCashLabel), orv::tr("K_CASH") + "$ 1");
    // A second hire replaces the first and costs its full price again.
    ASSERT_TRUE(ui.click(Scn_Hangar::kHireButton));
    // Cash is set once the panel is open, from the price of the candidate now on offer. 500 left
    // over shows that nothing is paid back for the first engineer.
    set_cash(hire->npc_cost + 500);
    const std::string second = hire->npc;
    ASSERT_TRUE(ui.click(std::string(Scn_Hangar::kHirePanel) + "/accept"));
    EXPECT_EQ(gm->data["engineer"], second);
    EXPECT_DOUBLE_EQ(cash(), 500);
}

TEST_F(HangarScene, ASaveWithoutTheEngineerKeyGetsItAndIsSaved) {
    fleet({{8, {80, 90, 85}}});
    gm->data.erase("engineer");
    // Counting has to begin before the scene opens, because opening it is what adds the key and
    // saves.
    count_saves();
    open_hangar();
    EXPECT_EQ(gm->data["engineer"], "");
    EXPECT_GE(saves, 1);
    EXPECT_EQ(saved()["engineer"], "");
}

TEST_F(HangarScene, AnEngineerRecordOutOfRangeIsReadSafely) {
    fleet({{8, {80, 90, 85}}});
    // The first six fields lie outside their ranges while the attributes are a plain 50. The price
    // must therefore come out as the usual 13500.
    gm->data["engineer"] = "9/7/99/8/40/-3/50/50/50";
    open_hangar();
    const orvanta::EngineerRecord e = orvanta::read_engineer("9/7/99/8/40/-3/50/50/50");
    // Reading such a record reports that it was mended. The scene has to arrive at the same name
    // as this direct reading.
    EXPECT_TRUE(e.repaired);
    EXPECT_EQ(hangar->nome + hangar->sobrenome, e.name());
    analyse();
    EXPECT_EQ(text_of(Scn_Hangar::kResult), result_offer("A319", 13500));
}

// --- browsing and the models ------------------------------------------------------------------

TEST_F(HangarScene, BrowsesInSaveOrderWithoutWrapAndLiveriesOnlyTheAirliners) {
    // The ids 8, 11, 0 are in no sorted order, so browsing by id instead of by slot would show the
    // wrong names.
    fleet({{8, {80, 90, 85}}, {11, {70, 70, 70}}, {0, {100, 100, 100}}});
    gm->data["engineer"] = engineer_with(50);
    open_hangar();
    // Each step starts where the one before ended. Prior on slot 0 stays at 0, and the second Next
    // on slot 2 stays at 2; with wrapping they would give 2 and 0.
    const struct {
        const char* key;
        int slot;
        const char* name;
        bool livery;
    } steps[] = {{Scn_Hangar::kPrior, 0, "A319", true},
                 {Scn_Hangar::kNext, 1, "Bae-Hawk", false},
                 {Scn_Hangar::kNext, 2, "CV240", true},
                 {Scn_Hangar::kNext, 2, "CV240", true},
                 {Scn_Hangar::kPrior, 1, "Bae-Hawk", false}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        ASSERT_TRUE(ui.click(s.key));
        ui.frames(2);
        EXPECT_EQ(hangar->shown_slot(), s.slot);
        EXPECT_EQ(text_of(Scn_Hangar::kPlaneName), s.name);
        EXPECT_EQ(text_of(Scn_Hangar::kPlanePrefix), "OR-" + std::to_string(s.slot + 1));
        orv::Node3D* model = hangar->shown_model();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->parent()->find_child("player_gone"), nullptr) << "the plane shown before is gone";
        auto* body = model->get_node_as<orv::MeshInstance3D>("CG/body/Model");
        ASSERT_NE(body, nullptr);
        auto material = std::dynamic_pointer_cast<orv::StandardMaterial3D>(body->material());
        ASSERT_NE(material, nullptr);
        const std::string livery = std::string("Assets/Fabs/Airliners/") + s.name + "/texture/3.jpg";
        // Compares two truth values, so the Bae-Hawk fails if it does wear the livery, just as an
        // airliner fails if it does not.
        EXPECT_EQ(material->albedo_texture_path() == livery, s.livery);
        EXPECT_FALSE(orvanta::is_shown(model->get_node("CG/pilots")));
    }
}

TEST_F(HangarScene, TheShownPlaneOpensItsDoorAndRaisesNoSmoke) {
    fleet({{8, {80, 90, 85}}, {0, {80, 90, 85}}});
    gm->data["engineer"] = engineer_with(50);
    // The first pass checks the plane shown on opening, the second the one reached by browsing,
    // since both ways must set the plane up alike.
    for (int browse = 0; browse < 2; ++browse) {
        SCOPED_TRACE(browse);
        if (browse == 0)
            open_hangar();
        else
            ASSERT_TRUE(ui.click(Scn_Hangar::kNext));
        // The door press comes 0.5 s after the plane is shown; the door swings open after it.
        ui.frames(240);
        orv::Node3D* model = hangar->shown_model();
        ASSERT_NE(model, nullptr);
        auto* anim = model->get_node_as<orvanta::AnimManagerK>("AnimManager");
        ASSERT_NE(anim, nullptr);
        EXPECT_FALSE(anim->door_is_up) << "the cabin door stands open";
        for (const char* fx : {"FX/SmkFX/Fx", "FX/SmkFX3/Fx"})
            EXPECT_FALSE(orvanta::is_shown(model->get_node(fx))) << fx;
    }
}

TEST_F(HangarScene, TheTextsTypeAtMostOneCharacterAFrameWithoutPauses) {
    fleet({{8, {80, 90, 85}}});
    gm->data["engineer"] = engineer_with(50);
    // open_hangar() is avoided here because its 90 frames would type part of the text before the
    // first look.
    open("Hangar");
    hangar = dynamic_cast<Scn_Hangar*>(tree.current_scene());
    ASSERT_NE(hangar, nullptr);
    for (const char* path : {Scn_Hangar::kGeneral, Scn_Hangar::kAnalysisText, Scn_Hangar::kTips}) {
        SCOPED_TRACE(path);
        auto* text = at<orv::RichTextLabel>(path);
        ASSERT_NE(text, nullptr);
        // An empty text would let the typing loop below end at once and prove nothing.
        ASSERT_GT(text->total_character_count(), 0);
    }
    auto* analysis = at<orv::RichTextLabel>(Scn_Hangar::kAnalysisText);
    int last = analysis->visible_characters(), frames = 0;
    EXPECT_LE(last, 1);
    while (analysis->visible_characters() < analysis->total_character_count() && frames < 2000) {
        ui.frames();
        ++frames;
        const int now = analysis->visible_characters();
        // Together with the next check this asks for exactly one new character in each frame: 2
        // would be too fast, 0 a pause.
        EXPECT_LE(now - last, 1) << "frame " << frames;
        EXPECT_GE(now - last, 1) << "no pause at frame " << frames;
        last = now;
    }
    EXPECT_EQ(analysis->visible_characters(), analysis->total_character_count());
}

TEST_F(HangarScene, AFleetOfOneStaysOnItsPlane) {
    fleet({{8, {80, 90, 85}}});
    gm->data["engineer"] = engineer_with(50);
    open_hangar();
    analyse();
    // With one plane, a browse key keeps idx at 0 but still closes the analysis. The analysis is
    // started again at the end of each pass, so that Prior also finds an open panel to close.
    for (const char* key : {Scn_Hangar::kNext, Scn_Hangar::kPrior}) {
        ASSERT_TRUE(ui.click(key));
        EXPECT_EQ(hangar->idx, 0);
        EXPECT_FALSE(visible(Scn_Hangar::kAnalysisPanel));
        ASSERT_TRUE(ui.click(Scn_Hangar::kAnalyse));
        ui.frames();
    }
    EXPECT_EQ(gm->currentSCN, 3);
}

// --- pad play ------------------------------------------------------------------------------

TEST_F(HangarScene, WithAPadTheFocusFollowsTheScreen) {
    fleet({{8, {80, 90, 85}}});
    gm->data["engineer"] = "";
    // The pad is connected and given a frame before the hangar opens, so the scene can set its
    // first focus for pad play.
    connect_pad();
    ui.frames();
    open_hangar();
    // Asks the gui anew on each call, because the focus moves with every panel that opens or
    // closes.
    auto focused = [this] { return gui.focused(); };
    EXPECT_EQ(focused(), at<orv::Control>(Scn_Hangar::kNext));
    ASSERT_TRUE(ui.click(Scn_Hangar::kAnalyse));  // no engineer: the message takes the focus
    EXPECT_EQ(focused(), at<orv::Control>(Scn_Hangar::kMessageCancel));
    ASSERT_TRUE(ui.click(Scn_Hangar::kMessageCancel));
    EXPECT_EQ(focused(), at<orv::Control>(Scn_Hangar::kNext));
    ASSERT_TRUE(ui.click(Scn_Hangar::kHireButton));
    EXPECT_EQ(focused(), at<orv::Control>(std::string(Scn_Hangar::kHirePanel) + "/next"));
    // One dollar above the price, the least that passes the strict test. The hire closes the panel
    // and hands the focus back to Next.
    set_cash(hire->npc_cost + 1);
    ASSERT_TRUE(ui.click(std::string(Scn_Hangar::kHirePanel) + "/accept"));
    EXPECT_EQ(focused(), at<orv::Control>(Scn_Hangar::kNext));
    ASSERT_TRUE(ui.click(Scn_Hangar::kAnalyse));
    EXPECT_EQ(focused(), at<orv::Control>(Scn_Hangar::kCancelAnalysis));
    // Pad B (cancel) closes the analysis.
    ui.tap_pad("b");
    EXPECT_FALSE(visible(Scn_Hangar::kAnalysisPanel));
    EXPECT_EQ(focused(), at<orv::Control>(Scn_Hangar::kNext));
}

}  // namespace
