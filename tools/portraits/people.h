#pragma once
// The layers of a person's portrait, 64 x 64 pixels, on transparent ground
// so they stack: face (with neck and a plain undershirt), hair, glasses,
// outfits, the engineer's overall and cap, and the crew uniforms. Every
// layer is drawn against the same head and shoulder geometry, so any hair,
// glasses or outfit fits any face of its look type.
#include "canvas.h"

namespace portraits {

inline constexpr int kPortraitSize = 64;

// Look type 1-5 (5 is the woman), face 1-3 (skin tone and expression).
Canvas face_picture(int type, int face);
// Male look types: hair 1-48 (eight styles in six colours);
// look type 5: hair 1-12 (four styles in three colours).
Canvas hair_picture(int type, int hair);
// 0 is the empty picture; 1-4 are four kinds of glasses.
Canvas glasses_picture(int glasses);
// Male look types: outfits 1-9 and the engineer's overall 10; look type 5: outfits 1-7.
Canvas outfit_picture(int type, int outfit);
// The engineer's cap.
Canvas cap_picture();
// Crew uniforms: 1 steward, 2 co-pilot, 3 pilot, 4 stewardess, 5 female pilot.
Canvas uniform_picture(int n);

}  // namespace portraits
