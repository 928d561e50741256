/*
 * Takes one set of counters per frame, from the stats callback if set and otherwise from the
 * running engine, and writes it to the label.
 */
#include "game/fx/Debug.h"

#include <cmath>

#include "orv/ui/controls.h"

namespace orvanta {

std::string Debug::text_for(const orv::FrameStats& s) {
    return "FPS: " + std::to_string(static_cast<long long>(std::lround(s.fps))) +
           "\nOn-Screen Verts: " + std::to_string(s.vertices) +
           "\nOn-Screen DCALLS: " + std::to_string(s.draw_calls);
}

void Debug::_process(double /*delta*/) {
    auto* label = find_of_type<orv::Label>(false);
    if (!label) return;
    orv::FrameStats s;
    // With neither source, the default-constructed counters are shown.
    if (stats)
        s = stats();
    else if (orv::Engine* e = orv::Engine::current())
        s = e->stats();
    label->set_text(text_for(s));
}

}  // namespace orvanta
