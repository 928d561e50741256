#pragma once
// The viewport pixelation rule and the low-frame-rate watch of the flight
// scenes, as plain functions and a small state machine that tests drive
// without a scene tree. ViewportPixelation (the render target's script) uses them.
#include "orv/os.h"

namespace orvanta {

// The screen density the rule looks at: 264 on iOS, else what the system reports.
int pixelation_ppi(orv::Platform platform, int reported_dpi);

// The render scale s for the "pixelation" option (0.85 low, 0.7 medium,
// 0.5 high): halved above 200 ppi; otherwise on Android times 0.7.
double render_scale(double pixelation, orv::Platform platform, int reported_dpi);

// Watches the frame rate for the first 30 s of a flight: after a 1 s wait it
// sums one reading per step for just over 4 s and keeps the rounded mean in
// `media`; a mean below 12 fires the fallback once and ends the watch.
struct FpsWatch {
    static constexpr double kWatchSeconds = 30.0;
    static constexpr double kWaitSeconds = 1.0;
    static constexpr double kSampleSeconds = 4.0;
    static constexpr double kLowFps = 12.0;

    double wait = 0;          // the one-second wait clock
    double sampling = 0;      // the sampling clock
    int count = 0;            // readings summed
    double sum = 0;           // sum of the readings
    double media = 30;        // the last mean frame rate
    double counterTimer = 0;  // time watched so far
    bool canCheck = true;     // false once the fallback fired

    // True while the watch still runs (before firing and within 30 s).
    bool watching() const { return canCheck && counterTimer < kWatchSeconds; }
    // One fixed-rate step of `dt` with the current frames-per-second reading.
    // Returns true on the step where the fallback fires. Does nothing once the
    // watch ended.
    bool step(double dt, double fps_reading);
};

}  // namespace orvanta
