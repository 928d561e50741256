#pragma once
// WeatherMonitor: the flight selection's small weather monitor. It types
// faster than the other boxes (a character once more than 0.02 s of real time
// has passed) and pauses more often (its typing clock runs five times real
// time). The screen calls _call_warning after a weather roll that set heavy
// wind or low visibility, _call_menu otherwise.
#include <glm/vec4.hpp>

#include "game/text/typed_text.h"

namespace orvanta {

class WeatherMonitor : public TypeWriterRich {
    ORV_CLASS(WeatherMonitor, TypeWriterRich)
public:
    WeatherMonitor();
    void _call_menu();
    void _call_warning();
    // The colours chosen by the last warning fill.
    glm::vec4 windyColor{1.0f};
    glm::vec4 bWeatherColor{1.0f};
};

}  // namespace orvanta
