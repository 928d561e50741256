/*
 * Builds a 440 Hz sine in memory and writes it behind a 44-byte header, with the sample data sized
 * first because the header has to state its length.
 */
#pragma once
// Writes small 16-bit PCM WAV files for the audio tests: a sound of an exact
// length whose clock the tests can reason about.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace orvtest {

inline void write_test_wav(const std::string& file, double seconds, int rate = 8000, int channels = 1) {
    // Rounding keeps a product just under a whole number from losing a frame; 0.5 s at 8000 Hz
    // gives 4000 frames, or 16000 bytes in stereo.
    const uint32_t frames = static_cast<uint32_t>(std::lround(seconds * rate));
    std::vector<int16_t> samples(static_cast<size_t>(frames) * channels);
    for (uint32_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[static_cast<size_t>(i) * channels + c] =
                static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440.0 * i / rate));
    std::ofstream f(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t data_bytes = static_cast<uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data chunk's header make 36.
    u32(36 + data_bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * channels * 2));
    u16(static_cast<uint16_t>(channels * 2));
    u16(16);
    f.write("data", 4);
    u32(data_bytes);
    f.write(reinterpret_cast<const char*>(samples.data()), data_bytes);
}

}  // namespace orvtest
