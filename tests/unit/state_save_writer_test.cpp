// The save writer: saves go to disk on a thread of their own, in the order
// they were made, with every guarantee of the save file; the game's thread
// never waits for the disk, and waits for the pending saves only where it
// needs the file (loading, removing, a new path, exit).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "career_fixture.h"
#include "game/data/game_manager.h"
#include "game/data/json_text.h"
#include "game/data/save_data.h"
#include "game/data/save_file.h"
#include "game/data/save_writer.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using orv::Value;
using orvanta::GameManager;
using orvanta::SaveFile;
using orvanta::SavePoint;
using orvanta::SaveStep;
using orvanta::SaveWriter;

std::string career(int n) { return R"({"player":{"cash":)" + std::to_string(n) + R"(},"prefix":["PV001"]})"; }

int cash_of(const std::string& text) {
    const Value v = Value::parse(text);
    return v.is_object() ? v["player"]["cash"].get<int>() : -1;
}

// Holds the writer inside a write until opened, as a disk that does not
// answer would. Waits at most a few seconds, so a test that wrongly waits for
// the disk on its own thread fails instead of hanging.
class Gate {
public:
    // Called on the writer's thread.
    void pass() {
        std::unique_lock<std::mutex> lock(m_);
        reached_ = true;
        cv_.notify_all();
        if (!cv_.wait_for(lock, std::chrono::seconds(5), [this] { return open_; })) timed_out_ = true;
    }
    void wait_reached() {
        std::unique_lock<std::mutex> lock(m_);
        cv_.wait_for(lock, std::chrono::seconds(5), [this] { return reached_; });
    }
    void open() {
        std::lock_guard<std::mutex> lock(m_);
        open_ = true;
        cv_.notify_all();
    }
    bool timed_out() {
        std::lock_guard<std::mutex> lock(m_);
        return timed_out_;
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool reached_ = false, open_ = false, timed_out_ = false;
};

// A fault hook that holds the first write at the gate and fails nothing.
std::function<bool(SaveStep)> hold_first_write(Gate& gate) {
    auto first = std::make_shared<std::atomic<bool>>(true);
    return [&gate, first](SaveStep s) {
        if (s == SaveStep::OpenTemp && first->exchange(false)) gate.pass();
        return false;
    };
}

struct Folder {
    orvtest::TempDir dir;
    SaveFile file{(dir / "Orvanta_data.json").string()};
    std::string main_text() const { return dir.read("Orvanta_data.json"); }
    std::string bak_text() const { return dir.read("Orvanta_data.json.bak"); }
    // The cash of every save as it lands in place, in landing order (the
    // writer's thread adds to it; read it after a flush).
    std::vector<int> landed;
    void record_landings() {
        file.set_interrupt([this](SavePoint p) {
            if (p == SavePoint::FileReplaced) landed.push_back(cash_of(main_text()));
        });
    }
};

TEST(StateSaveWriter, SavesLandInOrderWithTheBackupOfEachPrevious) {
    Folder f;
    ASSERT_TRUE(f.file.save(career(0)));
    f.record_landings();
    SaveWriter w(f.file);
    for (int n = 1; n <= 5; ++n) w.submit(career(n));
    EXPECT_TRUE(w.flush());
    EXPECT_FALSE(w.pending());
    EXPECT_EQ(f.landed, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(f.main_text(), career(5) + "\n");
    EXPECT_EQ(f.bak_text(), career(4) + "\n");
    EXPECT_FALSE(fs::exists(f.dir / "Orvanta_data.json.tmp"));
    EXPECT_FALSE(fs::exists(f.dir / "Orvanta_data.json.bak.tmp"));
}

TEST(StateSaveWriter, AStuckDiskDropsTheOldestWaitingNeverTheNewest) {
    Folder f;
    ASSERT_TRUE(f.file.save(career(0)));
    f.record_landings();
    Gate gate;
    f.file.set_fault(hold_first_write(gate));
    SaveWriter w(f.file);
    w.submit(career(1));
    gate.wait_reached();  // save 1 is being written; the rest wait
    const int more = static_cast<int>(SaveWriter::kMaxWaiting) + 4;
    for (int n = 2; n < 2 + more; ++n) w.submit(career(n));
    EXPECT_TRUE(w.pending());
    EXPECT_EQ(w.dropped(), 4u);
    gate.open();
    EXPECT_TRUE(w.flush());
    EXPECT_FALSE(gate.timed_out());
    // The save under way, then the newest kMaxWaiting in order: saves 2..5 were superseded.
    std::vector<int> expected{1};
    for (int n = 6; n < 2 + more; ++n) expected.push_back(n);
    EXPECT_EQ(f.landed, expected);
    EXPECT_EQ(cash_of(f.main_text()), 1 + more);
}

TEST(StateSaveWriter, DestroyingTheWriterFinishesWhatWaits) {
    Folder f;
    {
        SaveWriter w(f.file);
        for (int n = 1; n <= 3; ++n) w.submit(career(n));
    }
    EXPECT_EQ(f.main_text(), career(3) + "\n");
    EXPECT_EQ(f.bak_text(), career(2) + "\n");
}

TEST(StateSaveWriter, AFailedWriteIsLoggedAndReportedByTheNextFlush) {
    struct Case {
        SaveStep step;
        const char* log;
    };
    const Case cases[] = {
        {SaveStep::OpenTemp, "cannot create"},
        {SaveStep::WriteTemp, "cannot write"},
        {SaveStep::SyncTemp, "cannot flush"},
        {SaveStep::Rename, "cannot replace"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        Folder f;
        ASSERT_TRUE(f.file.save(career(1)));
        ASSERT_TRUE(f.file.save(career(2)));
        f.file.set_fault([step = c.step](SaveStep s) { return s == step; });
        orvtest::LogCapture log;
        SaveWriter w(f.file);
        w.submit(career(3));
        EXPECT_FALSE(w.flush());
        EXPECT_TRUE(log.contains("could not save the career"));
        EXPECT_TRUE(log.contains(c.log));
        // The previous file and its backup are as they were.
        EXPECT_EQ(f.main_text(), career(2) + "\n");
        EXPECT_EQ(f.bak_text(), career(1) + "\n");
        // Reported once: the next good save flushes clean.
        f.file.set_fault(nullptr);
        w.submit(career(4));
        EXPECT_TRUE(w.flush());
        EXPECT_EQ(f.main_text(), career(4) + "\n");
    }
}

TEST(StateSaveWriter, AWriteStoppedHalfWayIsAFailureAndTheNextLoadFinishesIt) {
    // The save file's test hook throws to leave the files as a program killed
    // at that moment would; on the writer's thread that must neither end the
    // program nor lose the career.
    Folder f;
    ASSERT_TRUE(f.file.save(career(1)));
    f.file.set_interrupt([](SavePoint p) {
        if (p == SavePoint::FileReplaced) throw std::runtime_error("stopped after the rename");
    });
    orvtest::LogCapture log;
    SaveWriter w(f.file);
    w.submit(career(2));
    EXPECT_FALSE(w.flush());
    EXPECT_TRUE(log.contains("stopped after the rename"));
    SaveFile next_run(f.file.path());
    const auto r = next_run.load();
    EXPECT_EQ(r.status, SaveFile::LoadStatus::Loaded);
    EXPECT_EQ(cash_of(r.data.dump()), 2);
    EXPECT_EQ(f.bak_text(), career(1) + "\n");
}

using careertest::Career;

class StateSaveWriterGame : public ::testing::Test {
protected:
    void SetUp() override { orvtest::use_real_content(); }
};

TEST_F(StateSaveWriterGame, SaveGameReturnsWhileTheDiskIsHeld) {
    Career c;
    c.gm->load_game();
    Gate gate;
    c.gm->save_file().set_fault(hold_first_write(gate));
    c.gm->data["player"]["cash"] = 111;
    ASSERT_TRUE(c.gm->save_game());
    gate.wait_reached();
    // The writer is inside the write; the game goes on and saves again.
    c.gm->data["player"]["cash"] = 222;
    ASSERT_TRUE(c.gm->save_game());
    EXPECT_TRUE(c.gm->save_pending());
    // Changes after a save do not reach its text.
    c.gm->data["player"]["cash"] = 333;
    gate.open();
    EXPECT_TRUE(c.gm->flush_saves());
    EXPECT_FALSE(gate.timed_out()) << "the game's thread waited for the disk";
    EXPECT_FALSE(c.gm->save_pending());
    EXPECT_EQ(c.cash_on_disk(), 222);
    EXPECT_EQ(c.cash_in_backup(), 111);
}

// A disk that takes its time: each write waits a little inside the save.
void slow_disk(GameManager& gm) {
    gm.save_file().set_fault([](SaveStep s) {
        if (s == SaveStep::SyncTemp) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return false;
    });
}

// A loaded career whose save of `cash` is still on its way to a slow disk.
void save_pending(Career& c, double cash) {
    c.gm->load_game();
    slow_disk(*c.gm);
    c.gm->data["player"]["cash"] = cash;
    c.gm->save_game();
}

TEST_F(StateSaveWriterGame, WhatNeedsTheFileWaitsForThePendingSaves) {
    {
        SCOPED_TRACE("a quit right after a save");
        Career c;
        save_pending(c, 4242);
        c.gm.reset();
        EXPECT_EQ(c.cash_on_disk(), 4242);
    }
    {
        SCOPED_TRACE("loading reads the newest save");
        Career c;
        save_pending(c, 5151);
        c.gm->data["player"]["cash"] = 0;
        c.gm->load_game();
        EXPECT_EQ(c.gm->data["player"]["cash"].get<double>(), 5151);
        EXPECT_EQ(c.gm->json_diaehora, *c.gm->save_file().modified_time());
    }
    {
        SCOPED_TRACE("removing the file is not undone by a save still waiting");
        Career c;
        save_pending(c, 6161);
        c.gm->delete_data();
        EXPECT_TRUE(c.gm->flush_saves());
        EXPECT_FALSE(fs::exists(c.save_path()));
        EXPECT_EQ(c.cash_in_backup(), 6161) << "the removed career is the backup";
    }
    {
        SCOPED_TRACE("a new save path takes the saves after it");
        Career c;
        save_pending(c, 7171);
        c.gm->set_save_path((c.dir / "other.json").string());
        EXPECT_EQ(c.cash_on_disk(), 7171);
        c.gm->data["player"]["cash"] = 8181;
        c.gm->save_game();
        EXPECT_TRUE(c.gm->flush_saves());
        EXPECT_EQ(Value::parse(c.dir.read("other.json"))["player"]["cash"].get<double>(), 8181);
        EXPECT_EQ(c.cash_on_disk(), 7171);
    }
}

TEST_F(StateSaveWriterGame, AFailedWriteReachesTheLogAndTheNextFlush) {
    Career c;
    c.gm->load_game();
    const std::string before = c.disk_text();
    c.gm->save_file().set_fault([](SaveStep s) { return s == SaveStep::Rename; });
    orvtest::LogCapture log;
    c.gm->data["player"]["cash"] = 9191;
    EXPECT_TRUE(c.gm->save_game()) << "handed over; the write's outcome comes later";
    EXPECT_FALSE(c.gm->flush_saves());
    EXPECT_EQ(log.count_containing("could not save the career"), 1u);
    EXPECT_EQ(c.disk_text(), before);
    EXPECT_TRUE(c.gm->flush_saves()) << "a failure is reported once";
}

TEST_F(StateSaveWriterGame, NoCareerIsStillRefusedAtOnce) {
    Career c;
    orvtest::LogCapture log;
    EXPECT_FALSE(c.gm->save_game());
    EXPECT_FALSE(c.gm->save_pending());
    EXPECT_TRUE(log.contains("no career in memory"));
    EXPECT_TRUE(c.gm->flush_saves());
    EXPECT_FALSE(fs::exists(c.save_path()));
}

}  // namespace
