// Keycode and game controller names come from SDL's own tables, so the input map uses exactly the
// names a player sees in SDL-based tools. These lookups need no SDL_Init.
#include <SDL.h>

#include "orv/input_event.h"

namespace orv {

int key_from_name(const std::string& name) {
    if (name.empty()) return 0;
    return static_cast<int>(SDL_GetKeyFromName(name.c_str()));
}

std::string key_name(int keycode) {
    if (keycode == 0) return {};
    const char* n = SDL_GetKeyName(static_cast<SDL_Keycode>(keycode));
    return n ? std::string(n) : std::string();
}

int pad_button_from_name(const std::string& name) {
    const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
    return b == SDL_CONTROLLER_BUTTON_INVALID ? -1 : static_cast<int>(b);
}

int pad_axis_from_name(const std::string& name) {
    const SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(name.c_str());
    return a == SDL_CONTROLLER_AXIS_INVALID ? -1 : static_cast<int>(a);
}

std::string pad_button_name(int button) {
    if (button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX) return {};
    const char* n = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
    return n ? std::string(n) : std::string();
}

std::string pad_axis_name(int axis) {
    if (axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX) return {};
    const char* n = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(axis));
    return n ? std::string(n) : std::string();
}

}  // namespace orv
