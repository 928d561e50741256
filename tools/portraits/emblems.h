#pragma once
// The airlines' pictures and the pilot rank icons.
#include <string>

#include "canvas.h"

namespace portraits {

struct AirlineLook {
    int id;
    const char* brand;  // the name as painted on the plane
    Rgba primary;
    Rgba secondary;
};
// The seven airlines of the catalog, by ID 1-7.
const AirlineLook& airline_look(int id);

// The airline's mark: a round badge, 32 x 32.
Canvas logo_picture(int id);
// The wider picture: the tail and rear fuselage of one of its planes with
// the airline's name, against the sky, 128 x 48.
Canvas airline_picture(int id);

// Rank icons by file number, 32 x 32: shoulder boards with one to four
// stripes for numbers 0 to 3; wings are added for number 5 (Senior Captain)
// and wings with a laurel for number 4 (Master Captain), the highest rank.
Canvas rank_icon(int n);

// The badge of the first promotion (to Cadet), 32 x 32: a gold medal with a
// star on a ribbon, apart from the shoulder boards of the ranks themselves.
Canvas first_promotion_icon();

}  // namespace portraits
