// orvanta-dev: opens any scene by path, in a window or headless, and can
// write a screenshot after a number of frames. Used by developers and by the
// smoke tests and benchmarks.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

#include "game/boot.h"
#include "orv/content.h"
#include "orv/engine.h"
#include "orv/log.h"
#include "orv/translation.h"

namespace {

void usage() {
    std::puts(
        "usage: orvanta-dev [options] [SCENE]\n"
        "  SCENE               scene path under the content folder (default: the start scene)\n"
        "  --headless          no window; fixed 1/60 s steps; draws offscreen when possible\n"
        "  --frames N          quit after N frames\n"
        "  --screenshot FILE   write a PNG of the last frame before quitting\n"
        "  --size WxH          window or offscreen size (default 1280x720)\n"
        "  --hidden            create the window hidden\n"
        "  --locale LANG       translation language (en, fr, es, pt, de, zh, ja)\n"
        "  --print-first-frame print the seconds from process start to the first drawn frame\n");
}

bool parse_int(const char* s, int& out) {
    auto r = std::from_chars(s, s + std::strlen(s), out);
    return r.ec == std::errc() && *r.ptr == '\0';
}

}  // namespace

int main(int argc, char** argv) {
    orv::EngineConfig config;
    std::string scene = orvanta::kStartScene;
    std::string screenshot;
    std::string locale;
    int frames = -1;
    bool print_first = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--help" || a == "-h") {
            usage();
            return 0;
        } else if (a == "--headless") {
            config.backend = orv::EngineConfig::Backend::Headless;
        } else if (a == "--frames") {
            const char* v = next();
            if (!v || !parse_int(v, frames) || frames < 0) return usage(), 2;
        } else if (a == "--screenshot") {
            const char* v = next();
            if (!v) return usage(), 2;
            screenshot = v;
        } else if (a == "--size") {
            const char* v = next();
            int w = 0, h = 0;
            if (!v || std::sscanf(v, "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) return usage(), 2;
            config.width = w;
            config.height = h;
        } else if (a == "--hidden") {
            config.hidden = true;
        } else if (a == "--locale") {
            const char* v = next();
            if (!v) return usage(), 2;
            locale = v;
        } else if (a == "--print-first-frame") {
            print_first = true;
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "unknown option '%s'\n", a.c_str());
            usage();
            return 2;
        } else {
            scene = a;
        }
    }

    orv::Engine engine(config);
    if (!engine.init(orv::executable_path())) return 1;
    if (!locale.empty()) orv::TranslationServer::get().set_locale(locale);
    orvanta::boot_game(engine.tree());
    if (!engine.tree().change_scene_now(scene)) return 1;

    int code = 0;
    if (frames >= 0) {
        for (int f = 0; f < frames; ++f) {
            if (config.backend == orv::EngineConfig::Backend::Headless) {
                engine.step(1);
            } else if (!engine.frame(1.0 / 60)) {
                break;
            }
            if (f == 0 && print_first) {
                std::printf("first-frame %.6f\n", engine.first_frame_time());
                std::fflush(stdout);
            }
            if (engine.tree().quit_requested()) break;
        }
        code = engine.tree().exit_code();
    } else {
        code = engine.run();
    }
    if (!screenshot.empty() && !engine.screenshot(screenshot)) return 1;
    return code;
}
