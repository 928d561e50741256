#pragma once
// The game's seedable random service. GameManager owns one for the whole run
// and seeds it from the clock at start-up; tests seed it to replay a run.
// Systems that must replay exactly on their own (turbulence, wind) keep
// their own Rng instead of drawing from the shared one.
#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace orvanta {

class Rng {
public:
    Rng() : engine_(0x4f7276616e7461ULL) {}
    explicit Rng(uint64_t seed) : engine_(seed) {}

    void seed(uint64_t s) { engine_.seed(s); }
    // Seeds from the system clock and the OS entropy source.
    void randomize();

    // A whole number in [from, to], both ends included; from > to swaps them.
    int64_t randi_range(int64_t from, int64_t to) {
        if (from > to) std::swap(from, to);
        return std::uniform_int_distribution<int64_t>(from, to)(engine_);
    }
    // A real in [from, to); from == to gives from.
    double randf_range(double from, double to) {
        if (from == to) return from;
        if (from > to) std::swap(from, to);
        return std::uniform_real_distribution<double>(from, to)(engine_);
    }
    // A real in [0, 1).
    double randf() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

    template <class T>
    void shuffle(std::vector<T>& v) {
        std::shuffle(v.begin(), v.end(), engine_);
    }

    std::mt19937_64& engine() { return engine_; }

private:
    std::mt19937_64 engine_;
};

}  // namespace orvanta
