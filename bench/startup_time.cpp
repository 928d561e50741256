// Start-up time: from process start to the first drawn frame of the first
// scene, measured by the program itself (orvanta-dev --print-first-frame),
// over several runs. Headless draws offscreen through EGL; with DISPLAY set
// the real window is measured too.
//
// usage: orv_startup_bench [RUNS]     (target: first frame under 0.3 s)
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "orv/content.h"

namespace {

double run_once(const std::string& dev, bool headless) {
    std::string cmd =
        "'" + dev + "' " + (headless ? "--headless " : "") + "--frames 1 --print-first-frame 2>/dev/null";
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

void report(const char* what, std::vector<double> times) {
    if (times.empty()) return;
    std::sort(times.begin(), times.end());
    double median = times[times.size() / 2];
    std::printf("%-28s median %.3f s  best %.3f s  worst %.3f s  (%zu runs)  target < 0.300 s: %s\n", what,
                median, times.front(), times.back(), times.size(), median < 0.3 ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    std::string exe = orv::executable_path();
    std::string dev = exe.substr(0, exe.rfind('/')) + "/../apps/orvanta-dev";
    std::vector<double> headless, window;
    for (int i = 0; i < runs; ++i) {
        double t = run_once(dev, true);
        if (t > 0) headless.push_back(t);
        if (std::getenv("DISPLAY")) {
            t = run_once(dev, false);
            if (t > 0) window.push_back(t);
        }
    }
    if (headless.empty()) {
        std::fprintf(stderr, "could not run %s\n", dev.c_str());
        return 1;
    }
    report("first frame (headless)", headless);
    report("first frame (window)", window);
    return 0;
}
