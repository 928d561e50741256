/*
 * Works out the render scale from option, platform and density, and averages frame rates in
 * repeated rounds of waiting and sampling.
 */
#include "game/fx/pixelation.h"

#include <cmath>

namespace orvanta {

int pixelation_ppi(orv::Platform platform, int reported_dpi) {
    return platform == orv::Platform::IOS ? 264 : reported_dpi;
}

double render_scale(double pixelation, orv::Platform platform, int reported_dpi) {
    double s = pixelation;
    // Density is tested first: 0.7 becomes 0.35 on a 300 ppi Android device and 0.49 on a 160 ppi
    // one.
    if (pixelation_ppi(platform, reported_dpi) > 200)
        s *= 0.5;
    else if (platform == orv::Platform::Android)
        s *= 0.7;
    return s;
}

bool FpsWatch::step(double dt, double fps_reading) {
    if (!watching()) return false;
    wait += dt;
    counterTimer += dt;
    if (wait > kWaitSeconds) {
        sampling += dt;
        count += 1;
        sum += fps_reading;
        if (sampling > kSampleSeconds) {
            media = std::round(sum / count);
            wait = sampling = 0;
            count = 0;
            sum = 0;
        }
    }
    // media starts at 30 and changes only when a round ends, so the first mean must exist before
    // this can fire. A mean of 11.6 rounds to 12 and does not fire.
    if (media < kLowFps) {
        canCheck = false;
        return true;
    }
    return false;
}

}  // namespace orvanta
