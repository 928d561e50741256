/*
 * Finds sound player nodes under a screen, starts streams on them, and supplies the random reals
 * for key clicks and typing bursts. A null or unsuitable player makes the play helpers return
 * false, so a caller can carry on without sound.
 */
#include "game/text/screen_sound.h"

#include "game/data/game_manager.h"
#include "game/data/rng.h"
#include "game/text/rules/sounds.h"
#include "orv/audio/audio_stream_player.h"
#include "orv/scene_tree.h"

namespace orvanta {

orv::Node* screen_root_of(const orv::Node* node) {
    if (!node) return nullptr;
    // Outside a tree `top` is null, and the climb ends at the node that has no parent.
    const orv::Node* top = node->tree() ? node->tree()->root() : nullptr;
    const orv::Node* n = node;
    while (n->parent() && n->parent() != top) n = n->parent();
    return const_cast<orv::Node*>(n);
}

TypeRandom game_random(const orv::Node* anywhere) {
    if (auto* gm = game_manager_of(anywhere)) {
        orv::Handle<GameManager> h = gm->handle_as<GameManager>();
        // The handle is resolved at each draw. Once it yields null the draw returns `from`, which
        // makes a typing burst 1.0 s.
        return [h](double from, double to) {
            if (GameManager* g = h.get()) return g->rng.randf_range(from, to);
            return from;
        };
    }
    // One stream is shared by every function returned from here, so one caller's draws advance the
    // sequence for the others.
    static Rng own;
    return [](double from, double to) { return own.randf_range(from, to); };
}

bool play_on(orv::Node* player, const std::string& stream) {
    auto* p = dynamic_cast<orv::AudioStreamPlayer*>(player);
    if (!p) return false;
    if (p->stream_path() != stream) p->set_stream(stream);
    p->play();
    return true;
}

bool play_own_or(orv::Node* player, const std::string& fallback) {
    auto* p = dynamic_cast<orv::AudioStreamPlayer*>(player);
    if (!p) return false;
    if (p->stream_path().empty()) p->set_stream(fallback);
    p->play();
    return true;
}

const char* key_click_for(double r) {
    if (r <= 50.0) return sounds::kKey1;
    if (r <= 70.0) return sounds::kKey2;
    return sounds::kKey3;
}

const char* keySound(orv::Node* screen, const TypeRandom& random) {
    if (!screen) return nullptr;
    // Without a random source r is 0.0, which picks kKey1.
    const double r = random ? random(0.0, 100.0) : 0.0;
    const char* click = key_click_for(r);
    return play_on(screen->find_child(sounds::kKeyboardPlayer), click) ? click : nullptr;
}

}  // namespace orvanta
