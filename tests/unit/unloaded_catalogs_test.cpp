// The unloaded aircraft and engine catalogs: list positions and IDs, the
// engine lookup by name, the total thrust the early flight models fly with,
// and the values that agree (and the few that do not) with the live
// aircraft records of the game's content.
#include "game/data/unloaded_catalogs.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "game/data/aircraft_records.h"
#include "test_support.h"

namespace {

using namespace orvanta;

TEST(UnloadedCatalogs, PlanesStandAtTheirIdAndNowhereElse) {
    const DataPlanes& planes = unloaded_planes();
    ASSERT_EQ(planes.planes().size(), 14u);
    for (int64_t id = 0; id < 14; ++id) {
        const CatalogPlane* p = planes.find(id);
        ASSERT_NE(p, nullptr) << id;
        EXPECT_EQ(p->ID, id);
    }
    for (int64_t id : {-1, 14, 15}) EXPECT_EQ(planes.find(id), nullptr) << id;
}

TEST(UnloadedCatalogs, EnginesAreFoundByNameAndShareTheirIds) {
    const DataEngines& engines = unloaded_engines();
    ASSERT_EQ(engines.engines().size(), 14u);
    const CatalogEngine* cfm = engines.find_by_name("CFM-56");
    ASSERT_NE(cfm, nullptr);
    EXPECT_EQ(cfm - engines.engines().data(), 8);
    EXPECT_EQ(unloaded_planes().find(8)->POWERPLANT, "CFM-56");
    EXPECT_EQ(unloaded_planes().find(9)->POWERPLANT, "CFM-56");
    for (size_t i = 2; i < engines.engines().size(); ++i) EXPECT_EQ(engines.engines()[i].ID, 2) << i;
    EXPECT_EQ(engines.find_by_name("R-2800"), nullptr);
    // Every plane's engine is listed; one listed engine belongs to no plane.
    std::set<std::string> used;
    for (const CatalogPlane& p : unloaded_planes().planes()) {
        EXPECT_NE(engines.find_by_name(p.POWERPLANT), nullptr) << p.NAME;
        used.insert(p.POWERPLANT);
    }
    for (const CatalogEngine& e : engines.engines())
        EXPECT_EQ(used.count(e.NAME) == 0, e.NAME == "GE-CF43") << e.NAME;
}

TEST(UnloadedCatalogs, TotalThrustIsThrustPerEngineTimesTheEngines) {
    const struct {
        int64_t id;
        std::optional<double> thrust;
    } cases[] = {
        {0, 2400.0 * 2},     // CV240, two piston engines
        {4, 1470.0 * 3},     // Yak-40, three jets
        {8, 9800.0 * 2},     // A319
        {9, 9800.0 * 2},     // B737 shares the A319's engine
        {11, 2900.0},        // Bae-Hawk, one engine
        {13, 350.0 * 2},     // AC500
        {14, std::nullopt},  // the live fire-fighting plane is not in the catalog
        {-3, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(catalog_thrust_max(unloaded_planes(), unloaded_engines(), c.id), c.thrust) << c.id;
}

TEST(UnloadedCatalogs, DataObjectsHoldEveryKey) {
    const orv::Value planes = unloaded_planes().data_planes();
    ASSERT_TRUE(planes.contains("planes"));
    ASSERT_EQ(planes["planes"].size(), 14u);
    for (const orv::Value& p : planes["planes"]) EXPECT_EQ(p.size(), 18u);
    EXPECT_EQ(planes["planes"][4]["WINGAREA"].get<double>(), 70.0);
    EXPECT_TRUE(planes["planes"][4]["WINGAREA"].is_number_float());
    EXPECT_TRUE(planes["planes"][4]["WEIGHT"].is_number_integer());
    const orv::Value engines = unloaded_engines().data_engines();
    ASSERT_EQ(engines["engines"].size(), 14u);
    for (const orv::Value& e : engines["engines"]) {
        EXPECT_EQ(e.size(), 6u);
        EXPECT_EQ(e["ACEL"], 30);
        EXPECT_EQ(e["FUELCONSUNPTION"], 400);
    }
}

TEST(UnloadedCatalogs, DescriptionsAreTwoParagraphsWithTheirOddities) {
    const auto& p = unloaded_planes().planes();
    EXPECT_EQ(p[1].ABOUT, "KEY_AN26");
    EXPECT_EQ(p[9].ABOUT, p[8].ABOUT);
    for (int i = 11; i <= 13; ++i) EXPECT_EQ(p[i].ABOUT, p[10].ABOUT) << i;
    for (const CatalogPlane& c : p) {
        if (c.ID == 1) continue;
        EXPECT_GE(c.ABOUT.size(), 270u) << c.NAME;
        EXPECT_LE(c.ABOUT.size(), 408u) << c.NAME;
        EXPECT_NE(c.ABOUT.find("\n\n"), std::string::npos) << c.NAME;
    }
}

// The catalogs were written from the aircraft records: every value matches
// the live record but for the differences the catalogs have always had.
TEST(UnloadedCatalogs, AgreeWithTheLiveRecordsButForTheirKnownDifferences) {
    const auto scan = scan_aircraft_records(folder_reader(orvtest::source_content_dir()));
    int compared = 0;
    for (const CatalogPlane& c : unloaded_planes().planes()) {
        if (c.ID == 9 || c.ID == 10) {
            EXPECT_EQ(find_aircraft(scan.records, c.ID), nullptr) << c.NAME << " has no live record";
            continue;
        }
        const orv::Value* rec = find_aircraft(scan.records, c.ID);
        ASSERT_NE(rec, nullptr) << c.NAME;
        const orv::Value& live = (*rec)["plane"];
        SCOPED_TRACE(c.NAME);
        EXPECT_EQ(live["NAME"], c.NAME);
        EXPECT_DOUBLE_EQ(live["LENGTH"].get<double>(), c.LENGTH);
        EXPECT_EQ(live["WEIGHT"], c.WEIGHT);
        EXPECT_DOUBLE_EQ(live["WINGAREA"].get<double>(), c.WINGAREA);
        EXPECT_DOUBLE_EQ(live["WINGSPAN"].get<double>(), c.WINGSPAN);
        EXPECT_EQ(live["ENGINESNUMBER"], c.ENGINESNUMBER);
        EXPECT_EQ(live["SMAXLW"], c.SMAXLW);
        EXPECT_EQ(live["SMAXHI"], c.SMAXHI);
        EXPECT_EQ(live["CONERSPEED"], c.CONERSPEED);
        EXPECT_EQ(live["STOLLSPD"], c.ID == 6 ? 220 : c.STOLLSPD);
        EXPECT_EQ(live["FUELCPCTY"], c.FUELCPCTY);
        EXPECT_EQ(live["PASSGRCAPACITY"], c.PASSGRCAPACITY);
        EXPECT_EQ(live["DEGRADATION"], c.DEGRADATION);
        EXPECT_EQ(live["PRICE"], c.PRICE);
        EXPECT_EQ(live["PRIVATE"], c.PRIVATE);
        const orv::Value& engine = (*rec)["engine"];
        const CatalogEngine* e = unloaded_engines().find_by_name(engine["NAME"].get<std::string>());
        if (engine["NAME"] == "R-2800" || engine["NAME"] == "VK-1A") {
            EXPECT_EQ(e, nullptr);
        } else {
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(engine["THRUSTMAX"], e->NAME == "PW-R2800" ? 2600 : e->THRUSTMAX);
        }
        ++compared;
    }
    EXPECT_EQ(compared, 12);
}

}  // namespace
