// Game state: generating every route of three maps, and saving and loading a
// full career (whole fleet with hired crews, rivals, engineer), with what a
// save costs the game's thread.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "game/data/game_manager.h"
#include "game/data/save_data.h"
#include "game/managers/route_generator.h"
#include "orv/content.h"
#include "orv/log.h"

namespace {

namespace fs = std::filesystem;
using orv::Value;
using orvanta::GameManager;

struct TempFolder {
    fs::path path;
    TempFolder() {
        char tmpl[] = "/tmp/orvanta-bench-XXXXXX";
        path = ::mkdtemp(tmpl);
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Every airliner, the private planes and the water bomber, each with a hired crew.
void fill_full_career(Value& d) {
    d = orvanta::default_save_data();
    d["player"]["cash"] = 12345678.9;
    d["player"]["xpPoints"] = 27500;
    d["company_ID"] = 4;
    d["pilot"] = "2/3/40/0/5/6/male";
    d["engineer"] = "4/2/30/1/7/8/60.5/61.25/62";
    d["npcs"] = Value::array();
    for (int i = 0; i < 6; ++i)
        d["npcs"].push_back("1/2/" + std::to_string(10 + i) + "/0/" + std::to_string(i) + "/3/" +
                            std::to_string(1000 * i + 7) + "/" + std::to_string(i + 1));
    for (int id : {0, 1, 2, 3, 4, 5, 6, 7, 8, 14}) {
        d["planes_owned"].push_back(id);
        d["planes_condition"].push_back(90.0 + id * 0.37);
        d["planes_conditionAV"].push_back(95.5);
        d["planes_conditionHD"].push_back(88.125);
        d["pilots"].push_back("5/2/9/1/3/3/57.25/80.5/66.75/female");
        d["copilots"].push_back("1/3/48/4/12/0/71.5/100/50.25/male");
        d["stewards"].push_back("2/1/1/0/0/12/70.1/70.2/70.3/");
        d["stewardesses"].push_back("5/1/12/2/6/6/33.3/44.4/55.5/");
        d["prefix"].push_back("JN" + std::to_string(100 + id));
    }
    d["for_sale"] = Value::array({4, 7});
}

// A full career saved once in a folder of its own, its clock fixed.
struct SavedCareer {
    TempFolder dir;
    GameManager gm;
    SavedCareer() {
        gm.set_save_path(file().string());
        gm.utc_clock = [] { return orv::DateTime{}; };
        fill_full_career(gm.data);
        gm.save_game();
        gm.flush_saves();
    }
    fs::path file() const { return dir.path / "Orvanta_data.json"; }
};

void BM_StateGenerateRoutesThreeMaps(benchmark::State& state) {
    const orvanta::DataMaps maps;
    const orvanta::DataPlaces places;
    const Value owned = Value::array({0, 1, 2});
    orvanta::Rng rng(42);
    for (auto _ : state) {
        std::vector<orvanta::Route> list;
        orvanta::DataRoutes catalog;
        orvanta::run_route_generation(rng, owned, maps, places, list, catalog);
        benchmark::DoNotOptimize(list.data());
    }
}
BENCHMARK(BM_StateGenerateRoutesThreeMaps)->Unit(benchmark::kMicrosecond);

// A whole save, from the call to the file on disk (both threads).
void BM_StateSaveFullCareer(benchmark::State& state) {
    orv::set_log_quiet(true);
    SavedCareer c;
    for (auto _ : state) {
        benchmark::DoNotOptimize(c.gm.save_game());
        benchmark::DoNotOptimize(c.gm.flush_saves());
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(c.file()));
}
BENCHMARK(BM_StateSaveFullCareer)->Unit(benchmark::kMicrosecond);

// Keeps the disk busy as another program would: writes and flushes a
// megabyte at a time in the same folder until stopped.
class BusyDisk {
public:
    explicit BusyDisk(const fs::path& folder) : path_(folder / "busy.bin") {
        thread_ = std::thread([this] {
            const std::string block(1 << 20, 'x');
            const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (fd < 0) return;
            while (!stop_.load(std::memory_order_relaxed)) {
                if (::pwrite(fd, block.data(), block.size(), 0) < 0) break;
                ::fsync(fd);
            }
            ::close(fd);
        });
    }
    ~BusyDisk() {
        stop_ = true;
        thread_.join();
    }

private:
    fs::path path_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

double seconds_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// What a save costs the game's thread, the only time a frame can wait for:
// arg 0 waits for the write before returning, as saves were once made (text,
// then temporary file, flush, rename, backup, all before returning); arg 1 is
// save_game, which builds the text and hands it to the save writer. The
// writer's own time (waited for between saves, outside the figure) is the
// "writer_us" counter. The second arg keeps the disk busy.
void BM_StateSaveGameThreadCost(benchmark::State& state) {
    orv::set_log_quiet(true);
    const bool handed_over = state.range(0) == 1;
    SavedCareer c;
    std::optional<BusyDisk> busy;
    if (state.range(1) == 1) busy.emplace(c.dir.path);
    double writer_seconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(c.gm.save_game());
        // Written before returning, as saves once were.
        if (!handed_over) benchmark::DoNotOptimize(c.gm.flush_saves());
        state.SetIterationTime(seconds_since(t0));
        // Saves come far apart in play: the next one finds the writer idle.
        const auto t1 = std::chrono::steady_clock::now();
        c.gm.flush_saves();
        writer_seconds += seconds_since(t1);
    }
    state.counters["writer_us"] =
        benchmark::Counter(writer_seconds * 1e6 / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_StateSaveGameThreadCost)
    ->ArgNames({"writer", "busy_disk"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    // A fixed count: each iteration also waits out the writer (a busy disk
    // makes that long), which the manual time leaves out of the figure.
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Five saves in a row (a screen that saves at each step): the calling
// thread's cost of the burst; the writer catches up afterwards.
void BM_StateSaveBurstOfFive(benchmark::State& state) {
    orv::set_log_quiet(true);
    SavedCareer c;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 5; ++i) benchmark::DoNotOptimize(c.gm.save_game());
        state.SetIterationTime(seconds_since(t0));
        c.gm.flush_saves();
    }
}
BENCHMARK(BM_StateSaveBurstOfFive)->Iterations(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_StateLoadFullCareer(benchmark::State& state) {
    orv::set_log_quiet(true);
    TempFolder dir;
    GameManager gm;
    gm.set_save_path((dir.path / "Orvanta_data.json").string());
    gm.utc_clock = [] { return orv::DateTime{}; };
    // With the aircraft records, as in the game, so the fleet is checked against them.
    orv::content().discover(orv::executable_path());
    gm.load_aircraft_records();
    fill_full_career(gm.data);
    gm.save_game();
    for (auto _ : state) {
        gm.load_game();
        benchmark::DoNotOptimize(gm.data.size());
    }
}
BENCHMARK(BM_StateLoadFullCareer)->Unit(benchmark::kMicrosecond);

}  // namespace
