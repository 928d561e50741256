// Aircraft records: the fourteen real records as listed, and the folder scan
// that finds them.
#include <gtest/gtest.h>

#include <set>

#include "game/data/aircraft_records.h"
#include "test_support.h"

namespace {

using namespace orvanta;
using orv::Value;

TEST(StateAircraft, TheFourteenRecordsAsListed) {
    // ID, NAME, LENGTH, WEIGHT, WINGAREA, WINGSPAN, POWERPLANT, ENGINESNUMBER, SMAXLW, SMAXHI,
    // CONERSPEED, STOLLSPD, FUELCPCTY, PASSGRCAPACITY, DEGRADATION, PRICE, PRIVATE, engine ID, THRUSTMAX, JET
    const char* rows[] = {
        R"([0,"CV240",22.76,14370,75.9,27.97,"PW-R2800",2,450,507,1600,160,1000,40,60,310000,false,0,2600,false])",
        R"([1,"AN-26",23.8,15020,74.98,29.3,"AI-24VT",2,480,520,1600,160,1200,40,65,350000,false,1,2820,false])",
        R"([2,"EMB-120",20.0,7070,39.4,19.78,"PW-118",2,550,608,1600,180,701,30,85,420000,false,2,1800,false])",
        R"([3,"Fokker70",30.91,22673,93.5,28.08,"RR-T620",2,770,920,2600,220,2600,80,68,530000,false,2,6160,true])",
        R"([4,"Yak-40",20.36,9400,70,25,"AI-25",3,580,864,2600,180,1030,32,58,400000,false,2,1470,true])",
        R"([5,"EMB-135",26.34,11500,51.18,20.04,"AE-3007",2,830,940,2600,220,989,37,82,570000,false,2,3371,true])",
        R"([6,"TU-134",37.1,27960,127.3,29.01,"D30-II",2,860,950,2600,220,3500,72,62,650000,false,2,6668,true])",
        R"([7,"SSJ-100",29.94,25100,83.8,27.8,"PD-8",2,820,1020,2600,220,4175,90,88,940000,false,2,8020,true])",
        R"([8,"A319",31.44,39500,122.4,34.1,"CFM-56",2,820,871,2600,220,5330,107,90,1440000,false,2,9800,true])",
        R"([11,"Bae-Hawk",12.43,4480,16.7,9.94,"RR-Mk-951",1,940,1028,1200,200,750,2,82,1820000,true,2,2900,true])",
        R"([12,"GlosterFk8",13.59,5400,33,14.33,"RR-DRW-8",2,900,970,1600,240,750,2,60,1820000,true,2,1600,true])",
        R"([13,"AC500",11.22,2100,23.69,14.95,"Lycoming O-540",2,360,360,1600,120,250,2,60,1820000,true,2,350,false])",
        R"([14,"A-26C",15.0,10147,50,20.45,"R-2800",2,600,630,900,180,750,2,60,1820000,true,2,2200,true])",
        R"([15,"IL28",17.65,12890,60,20.45,"VK-1A",2,900,980,1600,240,750,2,60,1820000,true,2,2650,true])",
    };
    // These keys name columns 0 to 16 of each row, in the same order, which is also the order the
    // stored plane must list them in. Columns 17 to 19 belong to the engine.
    const char* plane_keys[] = {"ID",         "NAME",       "LENGTH",        "WEIGHT",         "WINGAREA",
                                "WINGSPAN",   "POWERPLANT", "ENGINESNUMBER", "SMAXLW",         "SMAXHI",
                                "CONERSPEED", "STOLLSPD",   "FUELCPCTY",     "PASSGRCAPACITY", "DEGRADATION",
                                "PRICE",      "PRIVATE"};
    const auto scan = scan_aircraft_records(folder_reader(orvtest::source_content_dir()));
    // Equal counts, together with finding each listed ID below, mean that an extra record in the
    // content fails the test; a new aircraft therefore needs a row here.
    ASSERT_EQ(scan.records.size(), std::size(rows));
    for (const char* row_text : rows) {
        const Value row = Value::parse(row_text);
        const int64_t id = row[0].get<int64_t>();
        SCOPED_TRACE(row[1].get<std::string>());
        const Value* rec = find_aircraft(scan.records, id);
        ASSERT_NE(rec, nullptr);
        const Value& plane = (*rec)["plane"];
        std::vector<std::string> keys;
        for (auto it = plane.begin(); it != plane.end(); ++it) keys.push_back(it.key());
        // This has to stop the test on a mismatch, because keys is read by position up to 17
        // below.
        ASSERT_EQ(keys.size(), 18u);  // the 17 values and the description
        for (size_t k = 0; k < std::size(plane_keys); ++k) {
            EXPECT_EQ(keys[k], plane_keys[k]);
            EXPECT_EQ(plane[plane_keys[k]], row[k]) << plane_keys[k];
            EXPECT_EQ(plane[plane_keys[k]].type(), row[k].type()) << plane_keys[k];  // 20.0 stays a real
        }
        // The A319, ID 8, keeps its description under another key, which is why looking up its
        // ABOUT in the next test gives null.
        EXPECT_EQ(keys[17], id == 8 ? "ABOUT_en" : "ABOUT");
        const Value& engine = (*rec)["engine"];
        // The whole object is compared, so an added or lost engine key fails too. NAME repeats the
        // plane's POWERPLANT from column 6, and ACEL and FUELCONSUNPTION are the same for all
        // fourteen. The engine ID is no unique key: most records share 2.
        EXPECT_EQ(engine, (Value{{"ID", row[17]},
                                 {"NAME", row[6]},
                                 {"THRUSTMAX", row[18]},
                                 {"ACEL", 30},
                                 {"FUELCONSUNPTION", 400},
                                 {"JET", row[19]}}));
        // The folder is named by the NAME.
        const size_t i = static_cast<size_t>(rec - scan.records.data());
        EXPECT_EQ(scan.paths[i], "Assets/Fabs/Airliners/" + row[1].get<std::string>() + "/data/data");
    }
    // The five private planes share one description.
    std::set<std::string> private_about;
    // Equal texts collapse into one set entry, so a size of 1 means all five are the same. The
    // text itself is not fixed here.
    for (int id : {11, 12, 13, 14, 15})
        private_about.insert(airliner_key(scan.records, id, "ABOUT").get<std::string>());
    EXPECT_EQ(private_about.size(), 1u);
}

TEST(StateAircraft, KeyLookupsAndMisses) {
    const auto scan = scan_aircraft_records(folder_reader(orvtest::source_content_dir()));
    const auto& r = scan.records;
    struct Case {
        int64_t id;
        const char* key;
        const char* expected;  // JSON, or "null" for nothing
        bool engine;
    };
    // IDs 9 and 10 are a gap between the airliners and the private planes. An unknown ID, -1
    // included, and an unknown key both answer with null, in the plane part as in the engine part.
    const Case cases[] = {
        {8, "NAME", R"("A319")", false},
        {8, "ABOUT", "null", false},
        {4, "ENGINESNUMBER", "3", false},
        {11, "ENGINESNUMBER", "1", false},
        {13, "SMAXLW", "360", false},
        {13, "SMAXHI", "360", false},
        {12, "PRIVATE", "true", false},
        {0, "PRIVATE", "false", false},
        {9, "NAME", "null", false},
        {10, "THRUSTMAX", "null", true},
        {9, "THRUSTMAX", "null", true},
        {5, "THRUSTMAX", "3371", true},
        {3, "JET", "true", true},
        {2, "NOSUCHKEY", "null", true},
        {1, "ABOUT", R"("K_AN26_ABT")", false},
        {-1, "ID", "null", false},
    };
    for (const auto& c : cases) {
        // Plane and engine keys are looked up separately, so the flag must name the part that
        // holds the key.
        const Value v = c.engine ? engine_key(r, c.id, c.key) : airliner_key(r, c.id, c.key);
        EXPECT_EQ(v, Value::parse(c.expected)) << c.id << " " << c.key;
    }
}

// Builds the smallest record these tests need: an ID and a name for the plane and a thrust of 100
// times the ID, so ID 7 gives 700.
std::string record(int id, const char* name) {
    return R"({"plane":{"ID":)" + std::to_string(id) + R"(,"NAME":")" + name +
           R"("},"engine":{"THRUSTMAX":)" + std::to_string(id * 100) + "}}";
}

TEST(StateAircraft, ScanSkipsHiddenEntriesFilesAndFoldersWithoutRecord) {
    orvtest::TempDir root;
    const std::string base = "Assets/Fabs/Airliners/";
    root.write(base + "Alpha/data/data", record(1, "Alpha"));
    root.write(base + "Bravo/data/data", record(2, "Bravo"));
    // The hidden folder and the loose file below hold complete records, so it is their place alone
    // that keeps them out.
    root.write(base + ".Hidden/data/data", record(3, "Hidden"));
    root.write(base + "NoRecord/thumb/SView.png", "png");
    root.write(base + "loose_file.json", record(4, "Loose"));
    root.write(base + "Broken/data/data", "{not json");
    // This one is valid JSON but has no ID, so it is refused for its content, unlike Broken, which
    // cannot be parsed at all.
    root.write(base + "NoId/data/data", R"({"plane":{"NAME":"NoId"}})");
    // The capture has to exist before the scan starts in order to see its messages.
    orvtest::LogCapture log;
    const auto scan = scan_aircraft_records(folder_reader(root.str()));
    ASSERT_EQ(scan.records.size(), 2u);
    EXPECT_EQ(scan.paths, (std::vector<std::string>{base + "Alpha/data/data", base + "Bravo/data/data"}));
    // Only Broken and NoId are reported. The hidden folder, the loose file and the folder without
    // a record are passed over without this message, or the count would be higher.
    EXPECT_EQ(log.count_containing("not a valid record"), 2u);
    // IDs 3 and 4 are the hidden and the loose record; finding either would mean the scan had
    // taken it in.
    EXPECT_TRUE(airliner_key(scan.records, 3, "NAME").is_null());
    EXPECT_TRUE(airliner_key(scan.records, 4, "NAME").is_null());
}

TEST(StateAircraft, DuplicateIdsAnswerFromTheFirstInListingOrder) {
    orvtest::TempDir root;
    // Bbb is written first on purpose, so the order of writing and the order of names disagree.
    // Aaa winning shows that the names decide.
    root.write("Assets/Fabs/Airliners/Bbb/data/data", record(7, "Bbb"));
    root.write("Assets/Fabs/Airliners/Aaa/data/data", record(7, "Aaa"));
    const auto scan = scan_aircraft_records(folder_reader(root.str()));
    EXPECT_EQ(airliner_key(scan.records, 7, "NAME"), "Aaa");
    // Both records have a thrust of 700, so this shows only that a duplicate ID still gets an
    // engine answer; the name above tells which record was used.
    EXPECT_EQ(engine_key(scan.records, 7, "THRUSTMAX"), 700);
}

TEST(StateAircraft, MissingFolderWarnsAndLoadsNothing) {
    orvtest::TempDir root;
    orvtest::LogCapture log;
    const auto scan = scan_aircraft_records(folder_reader(root.str()));
    // An absent folder is not fatal: the scan returns an empty list, and the warning names the
    // folder relative to the content root.
    EXPECT_TRUE(scan.records.empty());
    EXPECT_TRUE(log.contains("Warning: couldn't open dir: Assets/Fabs/Airliners"));
}

}  // namespace
