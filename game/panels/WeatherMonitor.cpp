/*
 * Types one of two weather pages, with the warning page and its colours drawn from GameManager's
 * two weather flags.
 */
#include "game/panels/WeatherMonitor.h"

#include "game/data/game_manager.h"
#include "game/localize/language.h"
#include "game/panels/rules/card_pages.h"

namespace orvanta {

WeatherMonitor::WeatherMonitor() {
    // Tick divided by factor gives the delay per character: 0.2 / 10 = 0.02 s.
    writer.setup.timing.tick = 0.2;
    writer.setup.timing.tick_factor = 10.0;
    writer.setup.timing.typing_factor = 5.0;
}

void WeatherMonitor::_call_menu() { fill_box(*this, weather_calm_page(palette)); }

void WeatherMonitor::_call_warning() {
    const GameManager* gm = game_manager_of(this);
    const bool windy = gm && gm->windy;
    const bool bad = gm && gm->badWeather;
    // weather_warning_page makes the same choice for itself, so the two must change together.
    windyColor = windy ? palette.textDtl : palette.textItem;
    bWeatherColor = bad ? palette.textDtl : palette.textItem;
    fill_box(*this, weather_warning_page(windy, bad, palette));
}

}  // namespace orvanta
