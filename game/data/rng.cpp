/*
 * Reseeds the engine from both halves of the clock count and two random-device words, mixed by a
 * seed sequence.
 */
#include "game/data/rng.h"

#include <chrono>

namespace orvanta {

void Rng::randomize() {
    std::random_device rd;
    const uint64_t clock =
        static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    std::seed_seq seq{static_cast<uint32_t>(clock), static_cast<uint32_t>(clock >> 32), rd(), rd()};
    engine_.seed(seq);
}

}  // namespace orvanta
