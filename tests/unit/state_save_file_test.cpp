// The save file on disk, with real files: atomic replace, the backup, files
// that cannot be read set aside (never overwritten), and failed writes that
// leave the old file as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "game/data/save_file.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using orvanta::SaveFile;
using orvanta::SaveStep;
using Status = SaveFile::LoadStatus;

constexpr const char* kA = R"({"player":{"cash":1},"prefix":["PV001"]})";
constexpr const char* kB = R"({"player":{"cash":2},"prefix":["PV001"]})";
constexpr const char* kC = R"({"player":{"cash":3.5},"prefix":["PV001"]})";

struct Folder {
    orvtest::TempDir dir;
    SaveFile file{(dir / "Orvanta_data.json").string()};
    std::string main_text() const { return dir.read("Orvanta_data.json"); }
    std::string bak_text() const { return dir.read("Orvanta_data.json.bak"); }
    std::vector<std::string> names() const {
        std::vector<std::string> n;
        for (const auto& e : fs::directory_iterator(dir.path())) n.push_back(e.path().filename().string());
        std::sort(n.begin(), n.end());
        return n;
    }
    std::vector<std::string> set_aside() const {
        std::vector<std::string> n;
        for (const auto& s : names())
            if (s.find(".unreadable-") != std::string::npos) n.push_back(s);
        return n;
    }
};

TEST(StateSaveFile, WritesOneLineAndReadsItBack) {
    Folder f;
    EXPECT_EQ(f.file.load().status, Status::Missing);
    ASSERT_TRUE(f.file.save(kA));
    EXPECT_EQ(f.main_text(), std::string(kA) + "\n");
    const auto r = f.file.load();
    EXPECT_EQ(r.status, Status::Loaded);
    EXPECT_EQ(r.data, orv::Value::parse(kA));
    EXPECT_TRUE(f.file.modified_time().has_value());
    // Nothing is left behind but the file itself.
    EXPECT_EQ(f.names(), std::vector<std::string>{"Orvanta_data.json"});
}

TEST(StateSaveFile, EverySaveKeepsThePreviousOneAsBackup) {
    Folder f;
    ASSERT_TRUE(f.file.save(kA));
    ASSERT_TRUE(f.file.save(kB));
    EXPECT_EQ(f.main_text(), std::string(kB) + "\n");
    EXPECT_EQ(f.bak_text(), std::string(kA) + "\n");
    ASSERT_TRUE(f.file.save(kC));
    EXPECT_EQ(f.main_text(), std::string(kC) + "\n");
    EXPECT_EQ(f.bak_text(), std::string(kB) + "\n");
    EXPECT_EQ(f.names(), (std::vector<std::string>{"Orvanta_data.json", "Orvanta_data.json.bak"}));
}

struct BadFile {
    const char* name;
    std::string text;  // what the save file holds
};

const BadFile kBadFiles[] = {
    {"truncated", std::string(kB).substr(0, 20)},
    {"invalid JSON", "{\"player\": {cash: 1}}\n"},
    {"empty", ""},
    {"a list, not an object", "[1,2,3]\n"},
    {"a bare number", "418000\n"},
    {"binary garbage", std::string("\x00\xff\xfe{\x01", 5)},
};

TEST(StateSaveFile, UnreadableFileIsSetAsideAndTheBackupUsed) {
    for (const auto& bad : kBadFiles) {
        SCOPED_TRACE(bad.name);
        Folder f;
        orvtest::LogCapture log;
        ASSERT_TRUE(f.file.save(kA));
        ASSERT_TRUE(f.file.save(kB));  // backup = A
        f.dir.write("Orvanta_data.json", bad.text);

        SaveFile fresh(f.file.path());  // as at the next program start
        const auto r = fresh.load();
        EXPECT_EQ(r.status, Status::FromBackup);
        EXPECT_EQ(r.data, orv::Value::parse(kA));
        // The player's file is kept byte for byte under a new name.
        ASSERT_EQ(f.set_aside().size(), 1u);
        EXPECT_EQ(f.dir.read(f.set_aside()[0]), bad.text);
        EXPECT_EQ(r.set_aside.size(), 1u);
        // The backup's career is in place again, and the backup itself is untouched.
        EXPECT_EQ(orv::Value::parse(f.main_text()), orv::Value::parse(kA));
        EXPECT_EQ(f.bak_text(), std::string(kA) + "\n");
        EXPECT_TRUE(log.contains("kept as"));
        EXPECT_TRUE(log.contains("restored from its backup"));
    }
}

TEST(StateSaveFile, UnreadableFileWithoutBackupGivesNothingUsable) {
    for (const auto& bad : kBadFiles) {
        SCOPED_TRACE(bad.name);
        Folder f;
        f.dir.write("Orvanta_data.json", bad.text);
        const auto r = f.file.load();
        EXPECT_EQ(r.status, Status::NothingUsable);
        ASSERT_EQ(f.set_aside().size(), 1u);
        EXPECT_EQ(f.dir.read(f.set_aside()[0]), bad.text);
        EXPECT_FALSE(fs::exists(f.dir / "Orvanta_data.json"));
    }
}

TEST(StateSaveFile, BrokenBackupIsSetAsideToo) {
    Folder f;
    f.dir.write("Orvanta_data.json", "{oops");
    f.dir.write("Orvanta_data.json.bak", "[\"not a save\"]");
    const auto r = f.file.load();
    EXPECT_EQ(r.status, Status::NothingUsable);
    EXPECT_EQ(r.set_aside.size(), 2u);
    EXPECT_EQ(f.set_aside().size(), 2u);
    EXPECT_FALSE(fs::exists(f.dir / "Orvanta_data.json.bak"));
}

TEST(StateSaveFile, SetAsideFilesAreNeverOverwritten) {
    Folder f;
    // Three bad files in a row, within the same second: three kept files.
    for (const char* text : {"{1", "{2", "{3"}) {
        f.dir.write("Orvanta_data.json", text);
        EXPECT_EQ(f.file.load().status, Status::NothingUsable);
    }
    const auto kept = f.set_aside();
    ASSERT_EQ(kept.size(), 3u);
    std::vector<std::string> texts;
    for (const auto& k : kept) texts.push_back(f.dir.read(k));
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"{1", "{2", "{3"}));
}

TEST(StateSaveFile, AFolderInPlaceOfTheFileIsSetAside) {
    Folder f;
    fs::create_directory(f.dir / "Orvanta_data.json");
    EXPECT_EQ(f.file.load().status, Status::NothingUsable);
    EXPECT_EQ(f.set_aside().size(), 1u);
    EXPECT_TRUE(f.file.save(kA));
    EXPECT_EQ(f.main_text(), std::string(kA) + "\n");
}

TEST(StateSaveFile, AFileSpoiledWhileRunningIsSetAsideBeforeTheNextSave) {
    Folder f;
    ASSERT_TRUE(f.file.save(kA));
    ASSERT_TRUE(f.file.save(kB));
    f.dir.write("Orvanta_data.json", "{half a sav");  // edited by hand while the game runs
    ASSERT_TRUE(f.file.save(kC));
    EXPECT_EQ(f.main_text(), std::string(kC) + "\n");
    // The good backup is not replaced by the spoiled file; the spoiled file is kept aside.
    EXPECT_EQ(f.bak_text(), std::string(kA) + "\n");
    ASSERT_EQ(f.set_aside().size(), 1u);
    EXPECT_EQ(f.dir.read(f.set_aside()[0]), "{half a sav");
}

TEST(StateSaveFile, EachFailingStepLeavesTheOldFileIntact) {
    struct Case {
        SaveStep step;
        bool saved;  // the new text got in place anyway
        const char* log;
    };
    const Case cases[] = {
        {SaveStep::OpenTemp, false, "cannot create"},
        {SaveStep::WriteTemp, false, "cannot write"},
        {SaveStep::SyncTemp, false, "cannot flush"},
        {SaveStep::Rename, false, "cannot replace"},
        // Without a backup the save still goes through, with a warning.
        {SaveStep::Backup, true, "could not keep the previous save"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        Folder f;
        ASSERT_TRUE(f.file.save(kA));
        ASSERT_TRUE(f.file.save(kB));
        f.file.set_fault([&](SaveStep s) { return s == c.step; });
        orvtest::LogCapture log;
        EXPECT_EQ(f.file.save(kC), c.saved);
        EXPECT_TRUE(log.contains(c.log));
        EXPECT_EQ(f.main_text(), std::string(c.saved ? kC : kB) + "\n");
        EXPECT_EQ(f.bak_text(), std::string(kA) + "\n");
        EXPECT_FALSE(fs::exists(f.file.temp_path()));
        EXPECT_FALSE(fs::exists(f.file.backup_path() + ".tmp"));
    }
}

TEST(StateSaveFile, AFolderInTheWayOfTheTemporaryFileFailsTheSave) {
    Folder f;
    ASSERT_TRUE(f.file.save(kA));
    fs::create_directory(f.file.temp_path());  // fails for root as well
    orvtest::LogCapture log;
    EXPECT_FALSE(f.file.save(kB));
    EXPECT_TRUE(log.contains("could not save the career"));
    EXPECT_EQ(f.main_text(), std::string(kA) + "\n");
}

TEST(StateSaveFile, SaveFolderReplacedByAFileFailsTheSave) {
    orvtest::TempDir dir;
    dir.write("userdata", "not a folder");
    SaveFile file((dir / "userdata" / "Orvanta_data.json").string());
    orvtest::LogCapture log;
    EXPECT_FALSE(file.save(kA));
    EXPECT_TRUE(log.contains("could not save the career"));
    EXPECT_EQ(dir.read("userdata"), "not a folder");
}

TEST(StateSaveFile, ReadOnlyFolderFailsTheSave) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    Folder f;
    ASSERT_TRUE(f.file.save(kA));
    fs::permissions(f.dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    orvtest::LogCapture log;
    EXPECT_FALSE(f.file.save(kB));
    fs::permissions(f.dir.path(), fs::perms::owner_all);
    EXPECT_TRUE(log.contains("could not save the career"));
    EXPECT_EQ(f.main_text(), std::string(kA) + "\n");
}

TEST(StateSaveFile, FileWithoutReadPermissionIsSetAside) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    Folder f;
    ASSERT_TRUE(f.file.save(kA));
    ASSERT_TRUE(f.file.save(kB));
    fs::permissions(f.file.path(), fs::perms::none);
    SaveFile fresh(f.file.path());
    const auto r = fresh.load();
    EXPECT_EQ(r.status, Status::FromBackup);
    EXPECT_EQ(r.data, orv::Value::parse(kA));
    ASSERT_EQ(r.set_aside.size(), 1u);
    fs::permissions(r.set_aside[0], fs::perms::owner_read);
    EXPECT_EQ(f.dir.read(f.set_aside()[0]), std::string(kB) + "\n");
}

// Thrown from the interrupt hook: the program "dies" at that point, and a
// fresh SaveFile on the same path is the next program start.
struct Killed {};

std::function<void(orvanta::SavePoint)> kill_at(orvanta::SavePoint at) {
    return [at](orvanta::SavePoint p) {
        if (p == at) throw Killed{};
    };
}

TEST(StateSaveFile, KilledWhileRestoringFromTheBackupKeepsTheCareer) {
    // Once during the load that restores, once during a save over a file spoiled while running.
    for (const bool during_save : {false, true}) {
        SCOPED_TRACE(during_save ? "save" : "load");
        Folder f;
        ASSERT_TRUE(f.file.save(kA));
        ASSERT_TRUE(f.file.save(kB));  // backup = A
        f.dir.write("Orvanta_data.json", "{\"player\":");
        SaveFile dying(f.file.path());
        dying.set_interrupt(kill_at(orvanta::SavePoint::AsideKept));
        if (during_save) {
            EXPECT_THROW(dying.save(kC), Killed);
        } else {
            EXPECT_THROW(dying.load(), Killed);
        }
        // The save name still holds a file at the moment of the kill.
        EXPECT_TRUE(fs::exists(f.file.path()));

        SaveFile next(f.file.path());
        const auto r = next.load();
        EXPECT_EQ(r.status, Status::FromBackup);
        EXPECT_EQ(r.data, orv::Value::parse(kA));
        EXPECT_EQ(orv::Value::parse(f.main_text()), orv::Value::parse(kA));
        // The bad file is kept once, not once per attempt.
        ASSERT_EQ(f.set_aside().size(), 1u);
        EXPECT_EQ(f.dir.read(f.set_aside()[0]), "{\"player\":");
        // And the save after it keeps the restored career as the backup.
        ASSERT_TRUE(next.save(kC));
        EXPECT_EQ(f.bak_text(), std::string(kA) + "\n");
    }
}

TEST(StateSaveFile, KilledBetweenTheTwoRenamesLeavesTheBackupOneSaveOld) {
    for (const bool spoiled_after : {false, true}) {
        SCOPED_TRACE(spoiled_after ? "file spoiled before the next start" : "file intact");
        Folder f;
        ASSERT_TRUE(f.file.save(kA));
        ASSERT_TRUE(f.file.save(kB));
        SaveFile dying(f.file.path());
        dying.set_interrupt(kill_at(orvanta::SavePoint::FileReplaced));
        EXPECT_THROW(dying.save(kC), Killed);
        EXPECT_EQ(f.main_text(), std::string(kC) + "\n");
        if (spoiled_after) f.dir.write("Orvanta_data.json", "{\"cash");

        SaveFile next(f.file.path());
        const auto r = next.load();
        EXPECT_EQ(r.status, spoiled_after ? Status::FromBackup : Status::Loaded);
        EXPECT_EQ(r.data, orv::Value::parse(spoiled_after ? kB : kC));
        // The backup is the save before the last one, as after a save that finished.
        EXPECT_EQ(f.bak_text(), std::string(kB) + "\n");
        EXPECT_FALSE(fs::exists(f.file.backup_path() + ".tmp"));
    }
}

TEST(StateSaveFile, KilledBeforeTheFileWasReplacedChangesNothing) {
    // The previous file staged as the next backup (a second name or a copy),
    // the new text written, but not yet renamed over the file.
    for (const bool copy : {false, true}) {
        SCOPED_TRACE(copy ? "copy" : "hard link");
        Folder f;
        ASSERT_TRUE(f.file.save(kA));
        ASSERT_TRUE(f.file.save(kB));
        const std::string staged = f.file.backup_path() + ".tmp";
        if (copy) {
            fs::copy_file(f.file.path(), staged);
        } else {
            fs::create_hard_link(f.file.path(), staged);
        }
        f.dir.write("Orvanta_data.json.tmp", std::string(kC) + "\n");

        SaveFile next(f.file.path());
        const auto r = next.load();
        EXPECT_EQ(r.status, Status::Loaded);
        EXPECT_EQ(r.data, orv::Value::parse(kB));
        EXPECT_EQ(f.bak_text(), std::string(kA) + "\n");
        EXPECT_FALSE(fs::exists(staged));
        ASSERT_TRUE(next.save(kC));
        EXPECT_EQ(f.bak_text(), std::string(kB) + "\n");
    }
}

TEST(StateSaveFile, RemoveKeepsTheCareerAsBackup) {
    Folder f;
    EXPECT_TRUE(f.file.remove());  // nothing to remove
    ASSERT_TRUE(f.file.save(kA));
    ASSERT_TRUE(f.file.save(kB));
    EXPECT_TRUE(f.file.remove());
    EXPECT_FALSE(fs::exists(f.file.path()));
    EXPECT_EQ(f.bak_text(), std::string(kB) + "\n");
    // A missing file is a new career, whatever the backup holds.
    EXPECT_EQ(f.file.load().status, Status::Missing);

    f.dir.write("Orvanta_data.json", "{broken");
    EXPECT_TRUE(f.file.remove());
    EXPECT_EQ(f.set_aside().size(), 1u);
    EXPECT_EQ(f.bak_text(), std::string(kB) + "\n");
}

}  // namespace
