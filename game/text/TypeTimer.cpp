#include "game/text/TypeTimer.h"

#include "orv/value.h"

namespace orvanta {

void TypeTimer::start() {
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
        clock_ -= wait_time;
        if (clock_ >= wait_time) clock_ = 0.0;
        if (one_shot) running_ = false;
        timeout.emit();
    }
}

bool TypeTimer::set_property(std::string_view name, const orv::Value& value) {
    if (name == "wait_time") return orv::value_to_double(value, wait_time);
    if (name == "autostart") return orv::value_to_bool(value, autostart);
    if (name == "one_shot") return orv::value_to_bool(value, one_shot);
    return Base::set_property(name, value);
}

orv::Value TypeTimer::get_property(std::string_view name) const {
    if (name == "wait_time") return wait_time;
    if (name == "autostart") return autostart;
    if (name == "one_shot") return one_shot;
    return Base::get_property(name);
}

}  // namespace orvanta
