// orv_soundgen: writes the game's generated sounds into a content folder:
//   Assets/Sounds/key1.wav, key2.wav, key3.wav   the key clicks
//   Assets/Sounds/type.wav                       the typewriter click
//   Assets/Sounds/Music/<name>.ogg               the eight music tracks
//   Assets/Sounds/plane/*.wav, fx/*.wav           the planes' sounds and the crash effects
//   Assets/Sounds/plane/piston/*.wav, turboprop/*.wav  the engine loops of propeller planes
// The same program always writes the same files.
//
// Usage: orv_soundgen OUT_DIR [TRACK...]
// The build names the tracks it expects; a list that differs from the
// generator's own is an error, so the two can never drift apart.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "clicks.h"
#include "music.h"
#include "plane_sounds.h"
#include "sound_file.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR [TRACK...]\n", argv[0]);
        return 2;
    }
    if (argc > 2) {
        std::vector<std::string> expected(argv + 2, argv + argc), ours;
        for (const auto& plan : soundgen::track_plans()) ours.push_back(plan.file);
        if (expected != ours) {
            std::fprintf(stderr, "orv_soundgen: the build expects other tracks than the generator writes\n");
            return 2;
        }
    }
    const auto start = std::chrono::steady_clock::now();
    const std::filesystem::path sounds = std::filesystem::path(argv[1]) / "Assets" / "Sounds";
    std::error_code ec;
    for (const char* sub : {"Music", "plane", "plane/piston", "plane/turboprop", "fx"})
        if (!ec) std::filesystem::create_directories(sounds / sub, ec);
    if (ec) {
        std::fprintf(stderr, "orv_soundgen: cannot create %s: %s\n", sounds.c_str(), ec.message().c_str());
        return 1;
    }

    // The tracks are independent: one thread each.
    std::atomic<bool> ok{true};
    std::vector<std::thread> workers;
    for (const soundgen::TrackPlan& plan : soundgen::track_plans()) {
        workers.emplace_back([&ok, &plan, &sounds] {
            const soundgen::StereoTrack track = soundgen::render_track(plan);
            const std::string file = (sounds / "Music" / (plan.file + ".ogg")).string();
            if (!soundgen::write_ogg(file, track.left, track.right, 0.5)) ok = false;
        });
    }
    for (int k = 1; k <= 3; ++k)
        if (!soundgen::write_wav((sounds / ("key" + std::to_string(k) + ".wav")).string(),
                                 soundgen::key_click(k)))
            ok = false;
    if (!soundgen::write_wav((sounds / "type.wav").string(), soundgen::typing_click())) ok = false;
    for (const soundgen::PlaneSound& s : soundgen::plane_sounds())
        if (!soundgen::write_wav((sounds / s.file).string(), s.samples)) ok = false;
    for (auto& w : workers) w.join();

    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("orv_soundgen: %s in %.1f s\n", ok ? "sounds written" : "FAILED", took);
    return ok ? 0 : 1;
}
