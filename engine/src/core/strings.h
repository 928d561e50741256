#pragma once
// Small text helpers shared by the engine's file readers.
#include <string>

namespace orv {

// The text without leading and trailing blanks, tabs and line ends.
inline std::string trim(const std::string& s) {
    const char* ws = " \t\r\n";
    const size_t a = s.find_first_not_of(ws);
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(ws) - a + 1);
}

}  // namespace orv
