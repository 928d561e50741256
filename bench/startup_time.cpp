// Start-up time: from process start to the first drawn frame of the first
// scene, measured by the program itself (orvanta-dev --print-first-frame),
// over several runs. Headless draws offscreen through EGL; with DISPLAY set
// the real window is measured too.
//
// Each run is made twice: warm (the driver's shader cache as the machine has
// it) and cold (the driver's shader cache turned off for that process, as on
// a first start after installing or after a driver update).
//
// usage: orv_startup_bench [RUNS]
//   targets: first frame under 0.2 s warm, under 0.3 s cold
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "orv/content.h"

namespace {

double run_once(const std::string& dev, bool headless, bool cold) {
    // Mesa reads MESA_SHADER_CACHE_DISABLE; other drivers ignore it, so the
    // cold figure is only a real cold start on Mesa.
    std::string cmd = std::string(cold ? "MESA_SHADER_CACHE_DISABLE=true " : "") + "'" + dev + "' " +
                      (headless ? "--headless " : "") + "--frames 1 --print-first-frame 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    char line[256];
    double t = -1;
    while (std::fgets(line, sizeof line, p))
        if (std::sscanf(line, "first-frame %lf", &t) == 1) break;
    while (std::fgets(line, sizeof line, p)) {
    }
    pclose(p);
    return t;
}

void report(const char* what, std::vector<double> times, double target) {
    if (times.empty()) return;
    std::sort(times.begin(), times.end());
    double median = times[times.size() / 2];
    std::printf("%-34s median %.3f s  best %.3f s  worst %.3f s  (%zu runs)  target < %.3f s: %s\n", what,
                median, times.front(), times.back(), times.size(), target,
                median < target ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    std::string exe = orv::executable_path();
    std::string dev = exe.substr(0, exe.rfind('/')) + "/../apps/orvanta-dev";
    // [headless/window][warm/cold]
    std::vector<double> times[2][2];
    for (int i = 0; i < runs; ++i)
        for (int cold = 0; cold < 2; ++cold)
            for (int window = 0; window < 2; ++window) {
                if (window && !std::getenv("DISPLAY")) continue;
                double t = run_once(dev, !window, cold);
                if (t > 0) times[window][cold].push_back(t);
            }
    const std::vector<double>& headless = times[0][0];
    if (headless.empty()) {
        std::fprintf(stderr, "could not run %s\n", dev.c_str());
        return 1;
    }
    report("first frame (headless, warm)", times[0][0], 0.2);
    report("first frame (headless, cold cache)", times[0][1], 0.3);
    report("first frame (window, warm)", times[1][0], 0.2);
    report("first frame (window, cold cache)", times[1][1], 0.3);
    return 0;
}
