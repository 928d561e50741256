/*
 * Collects coloured segments in reading order, pours them into a typing box and formats record
 * values as text. add and breaks return the page itself, so calls can be chained.
 */
#include "game/panels/rules/text_page.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "game/text/typed_text.h"

namespace orvanta {

TextPage& TextPage::add(const glm::vec4& color, std::string text) {
    segments_.push_back({color, std::move(text)});
    return *this;
}

TextPage& TextPage::breaks(int count) {
    const glm::vec4 color = segments_.empty() ? glm::vec4(1.0f) : segments_.back().color;
    // A negative count is clamped because its cast to size_t would ask for a huge string. A count
    // of 0 still adds a segment, with empty text.
    return add(color, std::string(static_cast<size_t>(count > 0 ? count : 0), '\n'));
}

std::string TextPage::plain() const {
    std::string out;
    for (const auto& s : segments_) out += s.text;
    return out;
}

void fill_box(TypeWriterRich& box, const TextPage& page) {
    box.begin_fill();
    for (const auto& s : page.segments()) box.add(s.color, s.text);
}

std::string plain_value_text(const orv::Value& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    if (v.is_number_integer()) return v.dump();
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (!std::isfinite(d)) return "";
        // Whole values below 1e15 are exact in a double, so 250.0 prints as 250 without an
        // exponent.
        if (d == std::floor(d) && std::fabs(d) < 1e15) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.0f", d);
            return buf;
        }
        char buf[64];
        auto r = std::to_chars(buf, buf + sizeof buf, d);
        // to_chars writes no terminating null, so the end pointer sets the length.
        return std::string(buf, r.ptr);
    }
    return "";
}

}  // namespace orvanta
