#include "game/managers/playList.h"

#include "game/data/game_manager.h"
#include "orv/content.h"
#include "orv/log.h"
#include "orv/scene_tree.h"

namespace orvanta {

playList::playList() {
    set_name("BgMusic");
    bus = "Music";
}

void playList::_ready() {
    tracks.clear();
    for (const std::string& f : orv::content().list_dir(kMusicFolder))
        if (f.size() > 4 && f.ends_with(".ogg")) tracks.push_back(f);
    if (tracks.empty()) orv::log_warn("BgMusic: no music in '" + std::string(kMusicFolder) + "'");
    // One random order for the whole run, from the game's random service.
    if (auto* gm = game_manager_of(this)) {
        gm->rng.shuffle(tracks);
    } else {
        Rng rng;
        rng.randomize();
        rng.shuffle(tracks);
    }
    counter = 0;
    finished.connect(this, &playList::changeMusic);
    Base::_ready();
    // The first track starts right after the set-up (on a still silent bus).
    call_deferred([this] { changeMusic(); });
}

void playList::changeMusic() {
    if (tracks.empty()) return;
    if (counter < 0 || counter >= static_cast<int>(tracks.size())) counter = 0;
    set_stream(std::string(kMusicFolder) + "/" + tracks[static_cast<size_t>(counter)]);
    play();
    counter = (counter + 1) % static_cast<int>(tracks.size());
}

}  // namespace orvanta
