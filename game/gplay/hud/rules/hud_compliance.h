#pragma once
// The ATC compliance test of the HUD: has the pilot obeyed the last ATC
// instruction shown in the message box?
#include <string_view>

namespace orvanta {

// Two headings in whole degrees name the same direction: 0 and 360 are both
// north, so they are compared modulo 360.
bool same_heading(int a, int b);

// The instruction is obeyed when the message box holds one (the whole number
// of its heading text is not 0: an empty text means no instruction yet), the
// committed heading `setHDG` points the same way, and the altitude field text
// equals the instruction's altitude text character for character (as typed:
// "3000" meets "3000", "03000" and "3000.0" do not).
bool atc_complied(std::string_view anguloToWP, int setHDG, std::string_view altString,
                  std::string_view atcAltitude);

}  // namespace orvanta
