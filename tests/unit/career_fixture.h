#pragma once
// A career over a save file in a temporary folder, with a fixed clock, for
// the tests of the game manager's saves.
#include <memory>
#include <string>

#include "game/data/game_manager.h"
#include "game/data/save_data.h"
#include "orv/os.h"
#include "test_support.h"

namespace careertest {

inline orv::DateTime fixed_time() { return orv::DateTime{2024, 5, 17, 9, 30, 5, 5}; }  // a Friday

struct Career {
    orvtest::TempDir dir;
    std::unique_ptr<orvanta::GameManager> gm = make();
    std::string save_path() const { return (dir / orvanta::kSaveFileName).string(); }
    std::unique_ptr<orvanta::GameManager> make() const {
        auto g = std::make_unique<orvanta::GameManager>();
        g->set_save_path(save_path());
        g->utc_clock = fixed_time;
        return g;
    }
    // The file as the disk holds it now, with saves perhaps still pending.
    std::string disk_text() const { return dir.read(orvanta::kSaveFileName); }
    // The file once the saves handed to the writer are on disk.
    std::string file_text() const {
        gm->flush_saves();
        return disk_text();
    }
    double cash_on_disk() const { return orv::Value::parse(disk_text())["player"]["cash"].get<double>(); }
    double cash_in_backup() const {
        return orv::Value::parse(dir.read(std::string(orvanta::kSaveFileName) + ".bak"))["player"]["cash"]
            .get<double>();
    }
};

}  // namespace careertest
