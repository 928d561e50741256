#pragma once
// The planes' sounds: the engine loops (outside, cockpit and a positional
// one for the fly-by view) of jets, turboprops and piston engines, the airframe strain loop, the one-shots of
// gear, flaps, touchdown and the stall warning, the failure alarm, and the crash effects (explosion, splash).
// All mono; the loops repeat without a seam.
#include <string>
#include <vector>

namespace soundgen {

struct PlaneSound {
    std::string file;  // relative to Assets/Sounds, with the extension
    bool loop;         // the end joins the start without a click
    std::vector<float> samples;
};

// In a fixed order; the same every run.
std::vector<PlaneSound> plane_sounds();

}  // namespace soundgen
