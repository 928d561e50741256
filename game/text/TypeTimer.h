#pragma once
// TypeTimer: a screen's repeating timer. Every `wait_time` seconds of frame
// time it emits `timeout`; the older coloured typewriter ticks on it.
#include "orv/node.h"
#include "orv/signal.h"

namespace orvanta {

class TypeTimer : public orv::Node {
    ORV_CLASS(TypeTimer, orv::Node)
public:
    double wait_time = 1.0;
    bool autostart = false;
    bool one_shot = false;

    void start();
    void stop() { running_ = false; }
    bool is_running() const { return running_; }

    orv::Signal<> timeout;

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    bool running_ = false;
    double clock_ = 0.0;
};

}  // namespace orvanta
