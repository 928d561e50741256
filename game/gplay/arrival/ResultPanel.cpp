#include "game/gplay/arrival/ResultPanel.h"

#include "game/gplay/arrival/ArrivingManager.h"
#include "game/gplay/arrival/flight_end.h"
#include "orv/log.h"
#include "orv/ui/controls.h"

namespace orvanta {

void ResultPanel::_ready() {
    set_pause_mode(orv::PauseMode::Process);
    // The manager is looked up when a button is released, so the order in
    // which the world and the top layer are set up does not matter.
    auto connect = [this](const char* path, void (ArrivingManager::*handler)()) {
        auto* b = get_node_as<orv::Button>(path);
        if (!b) {
            orv::log_warn(std::string("ResultPanel: no button ") + path);
            return;
        }
        b->button_up.connect(this, [this, handler, path] {
            if (ArrivingManager* m = arriving_manager_of(this))
                (m->*handler)();
            else
                orv::log_warn(std::string("ResultPanel: ") + path + " released without an arrival manager");
        });
    };
    connect(kEndFlight, &ArrivingManager::_on_btnEndFlight_button_up);
    connect(kContinue, &ArrivingManager::_on_btnContinue_button_up);
}

}  // namespace orvanta
