// Scene files (*.scene.json): the text parsed and the node tree built, with
// every engine and game class registered as the game registers them.
#include "fuzz_support.h"
#include "game/register_game.h"
#include "orv/class_db.h"
#include "orv/content.h"
#include "orv/scene_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    orvfuzz::quiet_log();
    static const bool ready = [] {
        // No content: an "instance" or a resource path finds nothing, as a
        // path a mod names wrongly would.
        orv::content().set_roots({});
        orv::register_engine_classes();
        orvanta::register_game_classes();
        return true;
    }();
    (void)ready;
    auto scene = orv::PackedScene::from_text(orvfuzz::text_of(data, size), "fuzz.scene.json");
    if (scene) scene->instantiate();
    return 0;
}
