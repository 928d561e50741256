// Draws the portrait layers of every look type, the crew uniforms, the
// airline pictures, the rank icons, the cockpit HUD's icons and the
// briefing's two navigation pictures into the given content folder:
//   orv_portraitgen <content-gen folder>
// The output depends on nothing but this program: the same pictures every run.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "adf_dial.h"
#include "cargo_goods.h"
#include "emblems.h"
#include "game/data/portrait_layers.h"
#include "hud_icons.h"
#include "nav_photos.h"
#include "people.h"
#include "phone_pictures.h"
#include "stick_pictures.h"

namespace fs = std::filesystem;
namespace pl = orvanta::portrait;
using portraits::Canvas;

namespace {

constexpr int kPortraitScale = 4;  // 64 x 64 drawn, 256 x 256 written
constexpr int kIconScale = 4;      // 32 x 32 drawn, 128 x 128 written
constexpr int kPictureScale = 3;   // 128 x 48 drawn, 384 x 144 written

struct Job {
    std::string path;  // relative to the output folder
    std::function<Canvas()> draw;
    int scale;
};

std::vector<Job> jobs() {
    std::vector<Job> out;
    const std::string npcs = pl::kFolder;
    const auto add = [&](std::string path, std::function<Canvas()> draw, int scale) {
        out.push_back({std::move(path), std::move(draw), scale});
    };
    for (int t = 1; t <= pl::kLookTypes; ++t) {
        const std::string folder = npcs + "/type" + std::to_string(t);
        for (int f = 1; f <= pl::kFaces; ++f)
            add(
                folder + "/base/" + std::to_string(f) + ".png",
                [t, f] { return portraits::face_picture(t, f); }, kPortraitScale);
        for (int h = 1; h <= pl::hairs_of(t); ++h)
            add(
                folder + "/hair/" + std::to_string(h) + ".png",
                [t, h] { return portraits::hair_picture(t, h); }, kPortraitScale);
        for (int g = 0; g <= pl::kGlasses; ++g)
            add(
                folder + "/glss/" + std::to_string(g) + ".png", [g] { return portraits::glasses_picture(g); },
                kPortraitScale);
        for (int o = 1; o <= pl::apl_pictures_of(t); ++o)
            add(
                folder + "/apl/" + std::to_string(o) + ".png",
                [t, o] { return portraits::outfit_picture(t, o); }, kPortraitScale);
        if (pl::has_cap(t))
            add(
                folder + "/hat/" + std::to_string(pl::kCap) + ".png", [] { return portraits::cap_picture(); },
                kPortraitScale);
    }
    for (int u = 1; u <= pl::kUniforms; ++u)
        add(
            npcs + "/crew" + std::to_string(u) + ".png", [u] { return portraits::uniform_picture(u); },
            kPortraitScale);
    for (int id = 1; id <= 7; ++id) {
        add(
            "Assets/UI/logos/lgo" + std::to_string(id) + ".png", [id] { return portraits::logo_picture(id); },
            kIconScale);
        add(
            "Assets/UI/logos/img" + std::to_string(id) + ".png",
            [id] { return portraits::airline_picture(id); }, kPictureScale);
    }
    for (int r = 0; r <= 5; ++r)
        add(
            "Assets/UI/Icons2/Rnk" + std::to_string(r) + ".png", [r] { return portraits::rank_icon(r); },
            kIconScale);
    // The cargo offer's goods.
    for (int n : portraits::kCargoPictures)
        add(
            "Assets/UI/Icons2/cargo" + std::to_string(n) + ".png",
            [n] { return portraits::cargo_picture(n); }, kIconScale);
    add(
        "Assets/UI/Icons/Rnk0.png", [] { return portraits::first_promotion_icon(); }, kIconScale);
    add(
        "Assets/UI/Icons/empty.png", [] { return Canvas(32, 32); }, kIconScale);
    // The cockpit HUD's check-list boxes and top-bar lamps.
    add(
        "Assets/UI/Icons/Unchecked.png", [] { return portraits::check_box_icon(false); }, kIconScale);
    add(
        "Assets/UI/Icons/Checked.png", [] { return portraits::check_box_icon(true); }, kIconScale);
    for (bool on : {false, true}) {
        const std::string state = on ? "on" : "off";
        add(
            "Assets/UI/Icons/icon_ADF" + state + ".png", [on] { return portraits::adf_icon(on); },
            kIconScale);
        add(
            "Assets/UI/Icons/icon_CP" + state + ".png", [on] { return portraits::copilot_icon(on); },
            kIconScale);
    }
    // The briefing's navigation choice: the tower for ATC, the radio compass for own navigation.
    add(
        "Assets/UI/tower.png", [] { return portraits::tower_photo(); }, kPortraitScale);
    add(
        "Assets/UI/adfUI.png", [] { return portraits::adf_panel_photo(); }, kPortraitScale);
    // Markers over the 3D view and the gate panel's stamp.
    add(
        "Assets/UI/Icons/beacon_marker.png", [] { return portraits::beacon_marker_icon(); }, kIconScale);
    add(
        "Assets/UI/Icons/place_mark.png", [] { return portraits::place_mark_icon(); }, kIconScale);
    add(
        "Assets/UI/Icons/plane_mark.png", [] { return portraits::plane_mark_icon(); }, kIconScale);
    add(
        "Assets/UI/Icons/sun_glare.png", [] { return portraits::sun_glare_picture(); }, kIconScale);
    add(
        "Assets/UI/Icons/gate_stamp.png", [] { return portraits::gate_stamp_picture(); }, kIconScale);
    // The phone HUD's beacon dial: card, needles and the fixed glass.
    add(
        "Assets/UI/ADF/card.png", [] { return portraits::adf_card_picture(); }, kIconScale);
    add(
        "Assets/UI/ADF/pointer.png", [] { return portraits::adf_pointer_picture(); }, kIconScale);
    add(
        "Assets/UI/ADF/course.png", [] { return portraits::adf_course_picture(); }, kIconScale);
    add(
        "Assets/UI/ADF/glass.png", [] { return portraits::adf_glass_picture(); }, kIconScale);
    // The passengers' mood icons.
    add(
        "Assets/UI/Icons/happy.png", [] { return portraits::mood_icon(true); }, kIconScale);
    add(
        "Assets/UI/Icons/angry.png", [] { return portraits::mood_icon(false); }, kIconScale);
    // The phone thumb stick: its ring and knob, drawn at a quarter of their size on screen.
    add(
        "Assets/UI/joystick/base.png", [] { return portraits::stick_base_picture(); }, kIconScale);
    add(
        "Assets/UI/joystick/tip.png", [] { return portraits::stick_tip_picture(); }, kIconScale);
    // The phone's tilt calibration: held level for the neutral, then tilted to test.
    add(
        "Assets/UI/holding0.png", [] { return portraits::phone_hold_picture(false); }, kPortraitScale);
    add(
        "Assets/UI/holding.png", [] { return portraits::phone_hold_picture(true); }, kPortraitScale);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const fs::path root = argv[1];
    const std::vector<Job> all = jobs();
    for (const Job& j : all) {
        std::error_code ec;
        fs::create_directories((root / j.path).parent_path(), ec);
        if (ec) {
            std::fprintf(stderr, "cannot create the folder of %s: %s\n", j.path.c_str(),
                         ec.message().c_str());
            return 1;
        }
    }
    // PNG compression is most of the time; the pictures are independent.
    const unsigned workers = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<int> failed(workers, 0);
    std::vector<std::thread> pool;
    for (unsigned w = 0; w < workers; ++w)
        pool.emplace_back([&, w] {
            for (size_t i = w; i < all.size(); i += workers)
                if (!all[i].draw().save_png((root / all[i].path).string(), all[i].scale)) {
                    std::fprintf(stderr, "cannot write %s\n", all[i].path.c_str());
                    failed[w] = 1;
                }
        });
    for (std::thread& t : pool) t.join();
    for (int f : failed)
        if (f) return 1;
    std::printf("portraits: %zu pictures written\n", all.size());
    return 0;
}
