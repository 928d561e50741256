// Smoke test of the career screens as drawn: each screen opened by the
// developer tool (headless, offscreen GL), screenshotted, and its picture
// checked for the screen's background, its title colour and enough detail.
//
// usage: orv_screens_smoke ORVANTA_DEV OUT_DIR
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "orv/render/image.h"

extern char** environ;

namespace {

int run(const std::vector<std::string>& args, const std::string& data_home) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back("XDG_DATA_HOME=" + data_home);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool near(orv::Rgba8 p, int r, int g, int b, int tol) {
    return std::abs(p.r - r) <= tol && std::abs(p.g - g) <= tol && std::abs(p.b - b) <= tol;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const std::string dev = argv[1];
    const std::filesystem::path out = argv[2];
    std::filesystem::create_directories(out);
    const std::string home = (out / "data").string();
    std::filesystem::remove_all(home);
    int failures = 0;
    for (const char* scene : {"Companies", "MainMenu", "Buy_Plane"}) {
        const std::string png = (out / (std::string(scene) + ".png")).string();
        int rc = run({dev, "--headless", "--size", "1280x720", "--frames", "240", "--screenshot", png,
                      std::string("Scenes/GamesScenes/") + scene},
                     home);
        orv::Image img = orv::Image::load(png);
        size_t background = 0, title = 0;
        std::set<uint32_t> colours;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                orv::Rgba8 p = img.pixel(x, y);
                if (near(p, 0x32, 0x30, 0x2f, 4)) ++background;
                if (near(p, 0xd3, 0x94, 0x39, 24)) ++title;
                if (colours.size() < 5000) colours.insert(p.r << 16 | p.g << 8 | p.b);
            }
        const size_t all = static_cast<size_t>(img.width()) * static_cast<size_t>(img.height());
        const bool ok = rc == 0 && !img.empty() && background > all / 5 && title > 500 && colours.size() > 40;
        std::printf("%s: %s (exit %d, %zu background, %zu title, %zu colours) -> %s\n", ok ? "ok" : "FAIL", scene,
                    rc, background, title, colours.size(), png.c_str());
        if (!ok) ++failures;
    }
    return failures == 0 ? 0 : 1;
}
