#pragma once
// The small node chores every script of the game repeats: showing and hiding
// a node whatever its kind, fading it, putting a text on it, holding it by a
// handle that tolerates a missing node, and finding the game's global state.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/data/game_manager_of.h"
#include "orv/handle.h"
#include "orv/input.h"
#include "orv/node.h"

namespace orvanta {

class GameManager;

// Shows or hides a 2D item, a canvas layer or a 3D node; other nodes and
// null are left alone.
void set_shown(orv::Node* n, bool on);
inline void show(orv::Node* n) { set_shown(n, true); }
inline void hide(orv::Node* n) { set_shown(n, false); }
// True when `n` is a shown 2D item, canvas layer or 3D node.
bool is_shown(const orv::Node* n);
// Sets the alpha of a canvas item's modulate (1 opaque, 0 transparent).
void set_alpha(orv::Node* n, float alpha);
// Puts `text` on a label or a button, else on a "text" property the node's
// class knows. Null is left alone.
void set_text(orv::Node* n, const std::string& text);

// A handle to `n` as a T: empty for null and for a node of another class.
template <class T>
orv::Handle<T> handle_to(orv::Node* n) {
    return n ? n->handle_as<T>() : orv::Handle<T>();
}

// The tree's GameManager global, or null outside a game tree.
inline GameManager* gm(const orv::Node* anywhere) { return game_manager_of(anywhere); }

// Actions a script reads by name every update: found in the input map on
// the first read, and again only when the map or the Input read changed.
template <size_t N>
class KeptActions {
public:
    explicit KeptActions(const std::array<const char*, N>& names) : names_(names) {}
    // The actions' references in the order of the names, current for `in`.
    const orv::Input::ActionRef* refs(const orv::Input& in) {
        if (&in != input_ || in.map_version() != version_) {
            for (size_t i = 0; i < N; ++i) refs_[i] = in.action_ref(names_[i]);
            input_ = &in;
            version_ = in.map_version();
        }
        return refs_.data();
    }
    // What Input::read_action(names[i]) gives.
    orv::Input::ActionReading read(const orv::Input& in, size_t i) { return in.read_action(refs(in)[i]); }
    // All N readings in one call, in the order of the names.
    void read_all(const orv::Input& in, orv::Input::ActionReading* out) { in.read_actions(refs(in), N, out); }

private:
    std::array<const char*, N> names_;
    std::array<orv::Input::ActionRef, N> refs_{};
    const orv::Input* input_ = nullptr;
    uint64_t version_ = 0;
};

}  // namespace orvanta
