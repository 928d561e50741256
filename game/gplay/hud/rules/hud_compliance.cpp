#include "game/gplay/hud/rules/hud_compliance.h"

#include "game/gplay/hud/hud_fields.h"

namespace orvanta {

namespace {
int compass(int degrees) {
    const int m = degrees % 360;
    return m < 0 ? m + 360 : m;
}
}  // namespace

bool same_heading(int a, int b) { return compass(a) == compass(b); }

bool atc_complied(std::string_view anguloToWP, int setHDG, std::string_view altString,
                  std::string_view atcAltitude) {
    const int heading = whole_number_of(anguloToWP);
    if (heading == 0) return false;
    return same_heading(setHDG, heading) && altString == atcAltitude;
}

}  // namespace orvanta
