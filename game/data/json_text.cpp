/*
 * Turns a value tree into JSON text by appending to one string owned by the caller. write_json
 * picks a branch by the stored type and calls itself for array elements and object members, while
 * the helpers above it write the numbers and strings. Object keys pass through the same escaping
 * as string values. number_text shares the double formatter with the save text, so both give the
 * same digits for the same number.
 */
#include "game/data/json_text.h"

#include <charconv>
#include <cmath>

namespace orvanta {

namespace {

void append_double(double d, std::string& out) {
    if (!std::isfinite(d)) {
        out += "null";
        return;
    }
    if (d == 0.0 && std::signbit(d)) {
        // "-0" would read back as the integer 0 and lose the sign.
        out += "-0.0";
        return;
    }
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, d);
    // to_chars writes no terminating zero, so the end comes from res.ptr. The longest doubles,
    // such as -2.2250738585072014e-308, take 24 characters and fit the buffer.
    out.append(buf, res.ptr);
}

template <class I>
void append_integer(I i, std::string& out) {
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, i);
    out.append(buf, res.ptr);
}

// Length of the valid UTF-8 sequence starting at s[i], or 0 when invalid.
size_t utf8_sequence(const std::string& s, size_t i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    size_t len;
    uint32_t cp;
    if (b0 < 0x80) return 1;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
    } else
        return 0;
    // Checked before the loop, so a sequence cut off by the end of the string is not read past
    // that end.
    if (i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the euro
        // sign.
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are invalid.
    static constexpr uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    // For example, C0 80 decodes to 0, below the two-byte minimum of 0x80, and is refused.
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

void append_string(const std::string& s, std::string& out) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            const size_t len = utf8_sequence(s, i);
            if (len == 0) {
                out += "\xEF\xBF\xBD";
                // Only one byte is skipped, so the next one is tested afresh: a lone E2 before "A"
                // gives U+FFFD and then the A.
                ++i;
            } else {
                out.append(s, i, len);
                i += len;
            }
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 0xF];
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
}

}  // namespace

void write_json(const orv::Value& v, std::string& out) {
    using T = orv::Value::value_t;
    switch (v.type()) {
        case T::null:
        case T::discarded:
            out += "null";
            break;
        case T::boolean:
            out += v.get<bool>() ? "true" : "false";
            break;
        case T::number_integer:
            append_integer(v.get<int64_t>(), out);
            break;
        // Kept apart from the signed case so that values above the int64 maximum do not turn
        // negative.
        case T::number_unsigned:
            append_integer(v.get<uint64_t>(), out);
            break;
        case T::number_float:
            append_double(v.get<double>(), out);
            break;
        case T::string:
            append_string(v.get_ref<const std::string&>(), out);
            break;
        case T::array: {
            out += '[';
            bool first = true;
            for (const auto& e : v) {
                // The comma goes before each element except the first, so an empty array stays []
                // and no comma trails.
                if (!first) out += ',';
                first = false;
                write_json(e, out);
            }
            out += ']';
            break;
        }
        case T::object: {
            out += '{';
            bool first = true;
            for (auto it = v.begin(); it != v.end(); ++it) {
                if (!first) out += ',';
                first = false;
                append_string(it.key(), out);
                out += ':';
                write_json(it.value(), out);
            }
            out += '}';
            break;
        }
        case T::binary:
            out += "null";
            break;
    }
}

std::string to_json_line(const orv::Value& v) {
    std::string out;
    // This only spares the early regrowth; longer text still fits, as the string grows.
    out.reserve(1024);
    write_json(v, out);
    return out;
}

std::string number_text(double d) {
    std::string out;
    append_double(d, out);
    return out;
}

}  // namespace orvanta
