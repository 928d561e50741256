#include "game/screens/loadingScene.h"

#include "game/data/game_manager.h"
#include "game/data/scene_paths.h"
#include "orv/log.h"
#include "orv/scene_tree.h"
#include "orv/translation.h"
#include "orv/ui/controls.h"

namespace orvanta {

const char* loadingScene::hint_key(const std::string& target) {
    return target.find("Scena") != std::string::npos ? "K_PRESSB" : "K_DPAD";
}

void loadingScene::_ready() {
    timer = 0.0;
    switched_ = false;
    if (auto* title = dynamic_cast<orv::Label*>(find_child("title"))) title->set_text(orv::tr("K_LOADING"));
    auto* hint = dynamic_cast<orv::Label*>(find_child("mssg"));
    const GameManager* gm = game_manager_of(this);
    if (!hint) return;
    if (gm && !gm->controllers.empty()) {
        hint->set_text(orv::tr(hint_key(gm->goScene)));
        hint->set_visible(true);
    } else {
        hint->set_visible(false);
    }
}

void loadingScene::_process(double delta) {
    timer += delta;
    if (timer <= kDelay || switched_) return;
    switched_ = true;
    const GameManager* gm = game_manager_of(this);
    if (!gm || gm->goScene.empty()) {
        // Nothing to load: back to the main menu rather than a loading text for ever.
        orv::log_error(
            "loadingScene: there is no target scene in GameManager.goScene; back to the main menu");
        tree()->change_scene(scenes::kMainMenu);
        return;
    }
    // A target that does not open leads to the tree's fallback screen (the main menu).
    tree()->change_scene(gm->goScene);
}

}  // namespace orvanta
