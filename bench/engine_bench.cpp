// The engine's own cost per frame and per physics tick: an empty tree (the
// root, three globals and an empty screen), and a screen of 500 controls.
#include <benchmark/benchmark.h>

#include "orv/render/draw_list.h"
#include "orv/scene_tree.h"
#include "orv/ui/controls.h"
#include "orv/ui/gui.h"

namespace {

std::unique_ptr<orv::SceneTree> empty_tree() {
    auto tree = std::make_unique<orv::SceneTree>();
    tree->add_global(std::make_unique<orv::Node>("GameManager"));
    tree->add_global(std::make_unique<orv::Node>("BgMusic"));
    tree->add_global(std::make_unique<orv::Node>("SteamSetup"));
    tree->change_scene_to_now(std::make_unique<orv::Node>("Screen"));
    return tree;
}

// One frame with exactly one physics tick in it.
void BM_EmptyTreeFrame(benchmark::State& state) {
    auto tree = empty_tree();
    for (auto _ : state) tree->iteration(1.0 / 60);
}
BENCHMARK(BM_EmptyTreeFrame);

// A frame too short for a physics tick: the frame update alone.
void BM_EmptyTreeFrameUpdateOnly(benchmark::State& state) {
    auto tree = empty_tree();
    for (auto _ : state) tree->iteration(0.0);
}
BENCHMARK(BM_EmptyTreeFrameUpdateOnly);

void BM_ControlsFrameAndDrawList(benchmark::State& state) {
    auto tree = empty_tree();
    orv::Gui gui(*tree);
    gui.attach();
    auto* screen = tree->current_scene();
    for (int i = 0; i < 500; ++i) {
        auto* p = screen->add<orv::Panel>("Panel");
        p->set_rect(orv::Rect(static_cast<float>(i % 40) * 48, static_cast<float>(i / 40) * 80, 40, 60));
    }
    orv::DrawList list;
    for (auto _ : state) {
        tree->iteration(1.0 / 60);
        list.clear();
        gui.draw(list);
        benchmark::DoNotOptimize(list.vertex_count());
    }
}
BENCHMARK(BM_ControlsFrameAndDrawList);

}  // namespace
