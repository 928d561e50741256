#pragma once
// Shared set-up of the fuzz targets: the log goes nowhere (the loaders report
// every bad input, which would slow each run down to the speed of stderr),
// and text is handed over as the loaders receive it from a file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "orv/log.h"

namespace orvfuzz {

inline void quiet_log() {
    static const bool once = [] {
        orv::set_log_sink([](orv::LogLevel, std::string_view) {});
        return true;
    }();
    (void)once;
}

inline std::string text_of(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A check of the fuzz target itself: a broken promise of the code under test.
[[noreturn]] inline void broken(const char* what) {
    orv::set_log_sink(nullptr);
    orv::log_error(std::string("fuzz check failed: ") + what);
    __builtin_trap();
}

}  // namespace orvfuzz
