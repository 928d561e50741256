#pragma once
// What the portrait picture folders hold. A portrait is a stack of pictures
// taken from "Assets/UI/npcs/type<look type>/": the face "base/<face>.png",
// "hair/<hair>.png", "glss/<glasses>.png" (0 is the picture without
// glasses), the outfit "apl/<outfit>.png" and the engineer's cap
// "hat/1.png"; crew members and the player figure wear one of the uniforms
// "Assets/UI/npcs/crew<n>.png" over the figure.
//
// Header only and free of dependencies: the portrait generator in tools/
// includes it to draw exactly the pictures the records can name.

namespace orvanta::portrait {

inline constexpr const char* kFolder = "Assets/UI/npcs";

// Look types 1 to 4 are men (4 is only drawn for engineers and passengers),
// 5 is the one look type of women.
inline constexpr int kLookTypes = 5;
inline constexpr int kFemaleLook = 5;
inline constexpr int kFaces = 3;
inline constexpr int kHairs = 48;         // per male look type
inline constexpr int kFemaleHairs = 12;   // look type 5
inline constexpr int kGlasses = 4;        // 1-4; 0 is the empty picture
inline constexpr int kOutfits = 9;        // passengers' outfits, male look types
inline constexpr int kFemaleOutfits = 7;  // passengers' outfits, look type 5
// The engineer's overall is outfit 10 of the male look types, worn with cap 1.
inline constexpr int kOverallOutfit = 10;
inline constexpr int kCap = 1;
inline constexpr int kUniforms = 5;

// The crew uniforms by number.
inline constexpr int kUniformSteward = 1;
inline constexpr int kUniformCopilot = 2;
inline constexpr int kUniformPilot = 3;
inline constexpr int kUniformStewardess = 4;
inline constexpr int kUniformFemalePilot = 5;

inline constexpr int hairs_of(int look_type) { return look_type == kFemaleLook ? kFemaleHairs : kHairs; }
// Outfits a passenger of that look type may wear.
inline constexpr int passenger_outfits_of(int look_type) {
    return look_type == kFemaleLook ? kFemaleOutfits : kOutfits;
}
// Pictures in the look type's "apl" folder: the passengers' outfits, and on
// the male look types the engineer's overall after them.
inline constexpr int apl_pictures_of(int look_type) {
    return look_type == kFemaleLook ? kFemaleOutfits : kOverallOutfit;
}
inline constexpr bool has_cap(int look_type) { return look_type != kFemaleLook; }

}  // namespace orvanta::portrait
