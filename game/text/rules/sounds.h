#pragma once
// The sounds of the text panels and the key click, as content paths, and the
// names of the screen's sound players that play them. The one place to change
// when the sounds move.
namespace orvanta::sounds {

// The three key clicks of keySound and the typing click of the typewriter.
inline constexpr const char* kKey1 = "Assets/Sounds/key1";
inline constexpr const char* kKey2 = "Assets/Sounds/key2";
inline constexpr const char* kKey3 = "Assets/Sounds/key3";
inline constexpr const char* kType = "Assets/Sounds/type";

// Sound players that every screen root holds: the key click of its buttons,
// and the typing click of its text panels.
inline constexpr const char* kKeyboardPlayer = "AudioKeyboard";
inline constexpr const char* kTypingPlayer = "AudioType";

}  // namespace orvanta::sounds
