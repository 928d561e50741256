#include "game/text/rules/type_clock.h"

namespace orvanta {

bool TypeClock::advance(double dt, int visible, int total, const TypeTiming& timing,
                        const TypeRandom& random) {
    timerK += timing.tick_factor * dt;
    // A complete text stands still: no typing time, no pause time, no tick.
    if (!text_incomplete(visible, total)) return false;
    if (timing.pauses) {
        if (!pausaFlag) timer += timing.typing_factor * dt;
        if (timer > tempoPraPausa) {
            pausaFlag = true;
            timer = 0.0;
            tempoPraPausa = random ? random(kBurstMin, kBurstMax) : kBurstMin;
        }
        // The pause clock is real time: the factors of fast members do not shorten it.
        if (pausaFlag) pausa += dt;
        if (pausa > kPauseLength) {
            pausaFlag = false;
            pausa = 0.0;
        }
    }
    if (timing.external_ticks) return false;
    // The excess over T is dropped, so characters come on whole frames: the
    // first frame count whose time exceeds T.
    if (timerK > timing.tick) {
        timerK = 0.0;
        return true;
    }
    return false;
}

}  // namespace orvanta
