#pragma once
// UTF-8 decoding for text drawing and measuring. Invalid input never stops
// decoding: each bad byte (stray continuation byte, truncated or overlong
// sequence, surrogate, value past U+10FFFF) becomes U+FFFD and decoding
// resumes at the next byte.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

inline constexpr char32_t kReplacementChar = 0xFFFD;

// Decodes the code point starting at text[pos] and advances pos past it
// (by at least one byte). pos must be < text.size().
char32_t utf8_next(std::string_view text, size_t& pos);

// Decodes a whole string.
std::vector<char32_t> utf8_decode(std::string_view text);

// Encodes one code point (invalid ones as U+FFFD).
void utf8_append(std::string& out, char32_t cp);
std::string utf8_encode(const std::u32string& text);

// Number of code points utf8_decode would return.
size_t utf8_length(std::string_view text);

}  // namespace orv
