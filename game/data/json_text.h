#pragma once
// Compact JSON text for the save file. The library's own dump writes doubles
// with a trailing ".0" and large whole values in exponent form; the save wants
// every double in its shortest round-trip form and whole values without ".0",
// so that 418000 stays "418000" and 0.1 stays "0.1".
#include <string>

#include "orv/value.h"

namespace orvanta {

// Appends one line of JSON text (no line break) for `v` to `out`.
//  - integers as written; doubles in shortest form that reads back to the
//    same double (std::to_chars); -0.0 keeps its sign as "-0.0";
//  - NaN and infinities, which JSON cannot hold, become null;
//  - strings are escaped; invalid UTF-8 bytes become U+FFFD so the file
//    always parses again.
void write_json(const orv::Value& v, std::string& out);
std::string to_json_line(const orv::Value& v);

// Shortest round-trip text of one double ("190.55", "418000", "1e+21").
std::string number_text(double d);

}  // namespace orvanta
