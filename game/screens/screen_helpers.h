#pragma once
// Small helpers that the career screens share: the key click, the game pad
// test, moving the focus to a named control, and a saved player figure.
#include <string>

#include "game/node_helpers.h"
#include "orv/node.h"
#include "orv/value.h"

namespace orvanta {

class GameManager;

// True while a game controller is connected (GameManager's `controllers`).
bool pad_connected(const orv::Node* anywhere);
// With a game controller connected, the control at `path` under `from` takes the focus.
void focus_with_pad(const orv::Node* from, const std::string& path);
// keySound of the screen that `anywhere` belongs to.
void screen_key_sound(orv::Node* anywhere);

// The screens' names for the shared show and hide helpers.
inline void show_node(orv::Node* n, bool on) { set_shown(n, on); }
inline bool node_visible(const orv::Node* n) { return is_shown(n); }

// A screen opened without a career in memory (straight from the developer
// tool, say) loads the save first; logged, so that it never passes unseen.
void ensure_career(const orv::Node* anywhere);

// The cash of the career ("cash" of "player"), 0 when missing.
double career_cash(const GameManager& gm);
// A list of the save, made a list when it is missing or not one.
orv::Value& save_list(GameManager& gm, const char* key);

}  // namespace orvanta
