/*
 * Sums frame time while running and emits timeout when the sum reaches wait_time. start() is the
 * one way into the running state, called by hand or by _ready under autostart.
 */
#include "game/text/TypeTimer.h"

#include "orv/properties.h"
#include "orv/value.h"

namespace orvanta {

void TypeTimer::start() {
    // A zero or negative wait_time leaves the timer stopped; calling this on a running timer
    // restarts the wait.
    running_ = wait_time > 0.0;
    clock_ = 0.0;
}

void TypeTimer::_ready() {
    if (autostart) start();
}

void TypeTimer::_process(double delta) {
    if (!running_) return;
    clock_ += delta;
    // One timeout per frame at most: a slow frame does not burst ticks.
    if (clock_ >= wait_time) {
        // The remainder carries over: with wait_time 1.0, a clock at 1.15 leaves 0.15. At 2.5 it
        // leaves 1.5, still a full wait, so it drops to 0.
        clock_ -= wait_time;
        if (clock_ >= wait_time) clock_ = 0.0;
        // Cleared before the emit, so a handler that calls start() leaves a one-shot timer
        // running.
        if (one_shot) running_ = false;
        timeout.emit();
    }
}

const orv::PropertyTable<orv::Node>& TypeTimer::properties() const {
    using P = orv::Props<TypeTimer>;
    static const orv::PropertyTable<orv::Node> table(&Base::properties(),
                                                     {
                                                         P::field("wait_time", &TypeTimer::wait_time),
                                                         P::field("autostart", &TypeTimer::autostart),
                                                         P::field("one_shot", &TypeTimer::one_shot),
                                                     });
    return table;
}

}  // namespace orvanta
