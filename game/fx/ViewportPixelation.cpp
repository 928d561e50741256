/*
 * Sizes the render target and runs the frame-rate watch, both from the physics step. _ready fixes
 * the scale s once from the saved option and the device, so a later change of the option does not
 * alter it here. The watch only gathers readings and reports; fall_back carries out the reaction.
 */
#include "game/fx/ViewportPixelation.h"

#include "game/data/exact_cast.h"
#include "game/data/game_manager.h"
#include "orv/engine.h"
#include "orv/scene3d/node3d.h"
#include "orv/scene3d/visual_instance3d.h"
#include "orv/scene_tree.h"

namespace orvanta {

namespace {
constexpr double kDefaultPixelation = 0.7;

GameManager* game_manager(orv::SceneTree* tree) {
    return tree ? exact_or_dynamic_cast<GameManager, GameManager>(tree->global("GameManager")) : nullptr;
}

double pixelation_option(const GameManager* gm) {
    // Data that is missing or of the wrong type at any level gives the default.
    if (!gm || !gm->data.is_object()) return kDefaultPixelation;
    auto o = gm->data.find("options");
    if (o == gm->data.end() || !o->is_object()) return kDefaultPixelation;
    auto p = o->find("pixelation");
    return p != o->end() && p->is_number() ? p->get<double>() : kDefaultPixelation;
}
}  // namespace

void ViewportPixelation::_ready() {
    const auto& profile = orv::OS::get().profile();
    s = render_scale(pixelation_option(game_manager(tree())), profile.platform, profile.dpi);
    // The size is only marked here; the first physics step applies it.
    size_pending_ = true;
    seen_window_ = window_pixels();
}

glm::ivec2 ViewportPixelation::window_pixels() const {
    if (window_source) return window_source();
    if (orv::Engine* e = orv::Engine::current()) return e->drawable_size();
    int w = 0, h = 0;
    orv::OS::get().window_size(w, h);
    return {w, h};
}

void ViewportPixelation::_physics_process(double delta) {
    // A window size change marks the size as pending, as it is at the start.
    const glm::ivec2 win = window_pixels();
    if (win != seen_window_) {
        seen_window_ = win;
        size_pending_ = true;
    }
    if (size_pending_) {
        // The cast drops fractions: 1366 x 768 at s = 0.25 gives 341 x 192.
        set_size({static_cast<int>(win.x * s), static_cast<int>(win.y * s)});
        size_pending_ = false;
    }
    const GameManager* gm = game_manager(tree());
    // Resizing is done above this return, so it continues after the watch has ended. Watch time
    // does not advance while currentSCN is not 2.
    if (!gm || gm->currentSCN != 2 || !watch.watching()) return;
    // Stands in when there is no source of readings, and is too high to fire the fallback.
    double fps = 60;
    if (fps_source)
        fps = fps_source();
    else if (orv::Engine* e = orv::Engine::current())
        fps = e->stats().fps;
    if (watch.step(delta, fps)) fall_back();
}

void ViewportPixelation::fall_back() {
    if (auto* clouds = get_node("World/CloudsScene")) {
        if (auto* n3 = dynamic_cast<orv::Node3D*>(clouds))
            n3->hide();
        else if (auto* ci = dynamic_cast<orv::CanvasItem*>(clouds))
            ci->hide();
    }
    lowFPS.emit();
    if (auto* source = get_node("World/source")) {
        // queue_free puts off the deletion, so the child list can be walked meanwhile.
        for (const auto& c : source->children())
            if (dynamic_cast<orv::MultiMeshInstance3D*>(c.get())) c->queue_free();
    }
}

}  // namespace orvanta
