// Save files that once stopped the game at every start, put in place of the
// save and taken through the start-up: load, the start screen's check and
// migration, and the first save. The files are the fuzz seeds of the save
// loader (fuzz/corpus/save); under the sanitizers these runs also catch any
// use of freed memory or stack overflow on the way.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/data/game_manager.h"
#include "game/data/json_text.h"
#include "game/data/person_records.h"
#include "game/data/save_data.h"
#include "game/data/save_file.h"
#include "game/screens/rules/start_checks.h"
#include "orv/os.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using orv::Value;
using orvanta::GameManager;

std::string seed(const std::string& name) {
    const fs::path p = fs::path(ORV_SOURCE_DIR) / "fuzz" / "corpus" / "save" / name;
    std::ifstream in(p, std::ios::binary);
    EXPECT_TRUE(in.good()) << p;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct StartUp {
    orvtest::TempDir dir;
    std::string save_path() const { return (dir / orvanta::kSaveFileName).string(); }
    std::unique_ptr<GameManager> make() const {
        auto g = std::make_unique<GameManager>();
        g->set_save_path(save_path());
        g->load_aircraft_records();
        return g;
    }
    // What the start screen does with the file, up to the first save.
    std::unique_ptr<GameManager> run() const {
        auto gm = make();
        gm->load_game();
        const auto stamp = gm->data.find("saved_on_Date");
        if (stamp != gm->data.end())
            orvanta::stamp_differs(*stamp, orv::os().utc_from_unix(gm->json_diaehora));
        orvanta::check_value_matches(gm->data);
        orvanta::migrate_save(*gm, true);
        gm->checkRank();
        gm->get_the_day();
        for (int slot = 0; slot < static_cast<int>(gm->data["planes_owned"].size()); ++slot)
            gm->calc_CrewData(slot);
        EXPECT_TRUE(gm->save_game());
        EXPECT_TRUE(gm->flush_saves());  // on disk, as at the end of the start-up
        return gm;
    }
    size_t set_aside_count() const {
        size_t n = 0;
        for (const auto& e : fs::directory_iterator(dir.path()))
            if (e.path().filename().string().find(".unreadable-") != std::string::npos) ++n;
        return n;
    }
};

void expect_parallel_fleet(const Value& d) {
    const size_t fleet = d["planes_owned"].size();
    for (const char* list : orvanta::kPerSlotLists) {
        ASSERT_TRUE(d.contains(list)) << list;
        EXPECT_EQ(d[list].size(), fleet) << list;
    }
}

class StateSaveHostileFiles : public ::testing::Test {
protected:
    void SetUp() override { orvtest::use_real_content(); }
};

TEST_F(StateSaveHostileFiles, SavesWithoutSomeListsStartAndSaveAgain) {
    struct Case {
        const char* file;
        double cash;  // the career after the start-up
        size_t fleet;
        const char* prefix3;  // registration of slot 3, or nullptr when there is none
    };
    const Case cases[] = {
        // An older save keeps its career; the crew lists come back with unhired crews.
        {"old-save-without-crew-lists.json", 250000, 4, "JN204"},
        // Without registrations the migration starts afresh.
        {"empty-object.json", 418000, 3, nullptr},
        {"only-planes-owned.json", 418000, 3, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        StartUp s;
        s.dir.write(orvanta::kSaveFileName, seed(c.file));
        orvtest::LogCapture log;
        auto gm = s.run();
        EXPECT_EQ(gm->data["player"]["cash"].get<double>(), c.cash);
        ASSERT_EQ(gm->data["planes_owned"].size(), c.fleet);
        expect_parallel_fleet(gm->data);
        for (const char* crew : {"pilots", "copilots", "stewards", "stewardesses"})
            for (const auto& r : gm->data[crew]) EXPECT_EQ(r, orvanta::kPlaceholderCrew) << crew;
        if (c.prefix3) {
            EXPECT_EQ(gm->data["prefix"][3], c.prefix3);
        }

        // The next start reads back what the first one saved, with nothing to repair.
        orvtest::LogCapture again;
        auto next = s.make();
        next->load_game();
        EXPECT_EQ(next->data, gm->data);
        EXPECT_EQ(again.count_containing("for this run"), 0u);
    }
}

std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST_F(StateSaveHostileFiles, DeepNestingIsSetAsideAsUnreadable) {
    // Deep enough to overflow the stack of any walk that recurses per level.
    const std::string deep = R"({"player":{"cash":5},"prefix":[],"x":)" + nested(100000) + "}\n";
    for (const bool with_backup : {false, true}) {
        SCOPED_TRACE(with_backup ? "with a backup" : "alone");
        StartUp s;
        if (with_backup) {
            Value good = orvanta::default_save_data();
            good["player"]["cash"] = 77000;
            s.dir.write(orvanta::kSaveFileName + std::string(".bak"), orvanta::to_json_line(good) + "\n");
        }
        s.dir.write(orvanta::kSaveFileName, deep);
        orvtest::LogCapture log;
        auto gm = s.run();
        EXPECT_TRUE(log.contains("nests deeper than"));
        EXPECT_EQ(gm->data["player"]["cash"].get<double>(), with_backup ? 77000 : 418000);
        EXPECT_EQ(s.set_aside_count(), 1u);
        EXPECT_EQ(s.make()->save_file().load().status, orvanta::SaveFile::LoadStatus::Loaded);
    }
    // The committed seed is refused the same way.
    std::string error;
    EXPECT_FALSE(orvanta::SaveFile::parse_object(seed("deep-nesting.json"), &error));
    EXPECT_NE(error.find("nests deeper"), std::string::npos);
}

TEST(StateSaveNesting, LimitIsExactAndCountsObjectsToo) {
    using orvanta::kMaxSaveDepth;
    struct Case {
        std::string text;
        bool accepted;
    };
    std::string objects = "{}";
    for (int i = 1; i < kMaxSaveDepth; ++i) objects = "{\"k\":" + objects + "}";
    const Case cases[] = {
        {"{\"x\":" + nested(kMaxSaveDepth - 1) + "}", true},
        {"{\"x\":" + nested(kMaxSaveDepth) + "}", false},
        {objects, true},
        {"{\"k\":" + objects + "}", false},
        // Deep values after the limit was passed are not kept either.
        {"{\"x\":" + nested(kMaxSaveDepth) + ",\"y\":1}", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        std::string error;
        EXPECT_EQ(orvanta::SaveFile::parse_object(c.text, &error).has_value(), c.accepted) << error;
    }
}

TEST_F(StateSaveHostileFiles, StampFarOutOfRangeIsReplacedAndNamed) {
    StartUp s;
    s.dir.write(orvanta::kSaveFileName, seed("stamp-far-out-of-range.json"));
    auto gm = s.make();
    orvtest::LogCapture log;
    gm->load_game();
    EXPECT_EQ(gm->data["saved_on_Date"], Value::parse(R"({"day":-1,"minute":-1})"));
    // The repair line names the file it comes from.
    EXPECT_TRUE(log.contains(s.save_path() + ": save value saved_on_Date is not a date record"));
    // The start screen's check then runs (the stamp differs from any file time).
    EXPECT_TRUE(
        orvanta::stamp_differs(gm->data["saved_on_Date"], orv::os().utc_from_unix(gm->json_diaehora)));
}

}  // namespace
