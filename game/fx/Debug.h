#pragma once
// Debug: the frame-rate overlay. Every frame its text label (the first Label
// child) shows three lines: the frames per second, the vertices and the draw
// calls of the last drawn frame, as the renderer counts them.
#include <functional>
#include <string>

#include "orv/engine.h"
#include "orv/ui/control.h"

namespace orvanta {

class Debug : public orv::Control {
    ORV_CLASS(Debug, orv::Control)
public:
    // Where the counters come from: the running engine's unless set.
    std::function<orv::FrameStats()> stats;

    static std::string text_for(const orv::FrameStats& s);

protected:
    void _process(double delta) override;
};

}  // namespace orvanta
