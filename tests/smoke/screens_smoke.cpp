// Smoke test of the career screens as drawn: each screen opened by the
// developer tool (headless, offscreen GL), screenshotted, and its picture
// checked for the screen's background, its title colour and enough detail;
// then a free flight in Scena_SEA, checked for a drawn 3D view under the HUD.
//
// usage: orv_screens_smoke ORVANTA_DEV OUT_DIR

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "orv/render/image.h"
#include "spawn_program.h"

namespace {

int run(const std::vector<std::string>& args, const std::string& data_home) {
    return smoke::spawn_program(args, data_home);
}

bool near(orv::Rgba8 p, int r, int g, int b, int tol) {
    return std::abs(p.r - r) <= tol && std::abs(p.g - g) <= tol && std::abs(p.b - b) <= tol;
}

// A free flight in Scena_SEA, opened through the loading screen: the 3D view
// fills the screen with detail, and the HUD's top bar (a dark panel with an
// amber rim) is drawn over it.
bool flight_draws(const std::string& dev, const std::filesystem::path& out, const std::string& home) {
    const std::string png = (out / "flight_Scena_SEA.png").string();
    const int rc = run({dev, "--headless", "--size", "1280x720", "--frames", "120", "--screenshot", png,
                        "--flight", "Scena_SEA", "--mode", "free"},
                       home);
    orv::Image img = orv::Image::load(png);
    if (rc != 0 || img.empty()) {
        std::printf("FAIL: flight (exit %d, no picture) -> %s\n", rc, png.c_str());
        return false;
    }
    const int w = img.width(), h = img.height();
    // The 3D view: the middle band below the top bar, away from the side panels.
    std::set<uint32_t> view_colours;
    size_t view_bright = 0, view_all = 0;
    for (int y = h / 8; y < h / 2; ++y)
        for (int x = w / 3; x < 2 * w / 3; ++x) {
            const orv::Rgba8 p = img.pixel(x, y);
            view_colours.insert(p.r << 16 | p.g << 8 | p.b);
            if (p.r + p.g + p.b > 3 * 70) ++view_bright;
            ++view_all;
        }
    // The top bar: 60 of the 1080 design rows; its inside is dark, its rim amber.
    const int bar = h * 60 / 1080;
    size_t bar_dark = 0, bar_all = 0, rim = 0;
    for (int y = 0; y < bar; ++y)
        for (int x = 0; x < w; ++x) {
            const orv::Rgba8 p = img.pixel(x, y);
            if (near(p, 0xd3, 0x94, 0x39, 40)) ++rim;
            if (y > 3 && y < bar - 3) {
                ++bar_all;
                if (p.r < 80 && p.g < 80 && p.b < 80) ++bar_dark;
            }
        }
    // The weather (and with it day, dusk or night) is drawn per flight: a drawn
    // view has many colours and some light (sky, lights, smoke) at any hour.
    const bool view_ok = view_colours.size() > 150 && view_bright > view_all / 10;
    const bool hud_ok = bar_dark > bar_all * 6 / 10 && rim > static_cast<size_t>(w);
    std::printf(
        "%s: flight (exit %d, view %zu colours, %zu/%zu bright; top bar %zu/%zu dark, %zu rim) -> %s\n",
        view_ok && hud_ok ? "ok" : "FAIL", rc, view_colours.size(), view_bright, view_all, bar_dark, bar_all,
        rim, png.c_str());
    return view_ok && hud_ok;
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
        std::printf("%s: %s (exit %d, %zu background, %zu title, %zu colours) -> %s\n", ok ? "ok" : "FAIL",
                    scene, rc, background, title, colours.size(), png.c_str());
        if (!ok) ++failures;
    }
    if (!flight_draws(dev, out, home)) ++failures;
    return failures == 0 ? 0 : 1;
}
