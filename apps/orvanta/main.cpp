// Orvanta: the game. It takes no command line: everything it needs is in the
// content folder and the player's save.
#include "game/boot.h"
#include "orv/content.h"
#include "orv/engine.h"
#include "orv/log.h"

int main(int, char**) {
    orv::EngineConfig config;
    config.backend = orv::EngineConfig::Backend::Sdl;
    config.title = "Orvanta";
    // A resizable window at the largest 16:9 size the display holds, at most 1920 x 1080.
    config.fit_display = true;
    orv::Engine engine(config);
    if (!engine.init(orv::executable_path())) {
        orv::log_error("Orvanta could not start");
        return 1;
    }
    orvanta::boot_game(engine.tree());
    if (!engine.tree().change_scene_now(orvanta::scenes::start_scene())) return 1;
    return engine.run();
}
