#pragma once
// A page of coloured text as the typing boxes show it: segments of text, each
// in one colour, line breaks inside the text. The terminal pages, the
// information cards and the shop's spec sheet are built as pages by pure
// functions (tests read them without a tree) and then poured into a typing box.
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "orv/value.h"

namespace orvanta {

class TypeWriterRich;

struct PageSegment {
    glm::vec4 color{1.0f};
    std::string text;
    bool operator==(const PageSegment&) const = default;
};

class TextPage {
public:
    TextPage& add(const glm::vec4& color, std::string text);
    // A line break (or several) in the colour of the last segment.
    TextPage& breaks(int count = 1);
    const std::vector<PageSegment>& segments() const { return segments_; }
    // The whole text without colours.
    std::string plain() const;

private:
    std::vector<PageSegment> segments_;
};

// Starts a fill of `box` (no text, no visible character; the typing clocks
// carry on) and appends the page: the box then types it from the first character.
void fill_box(TypeWriterRich& box, const TextPage& page);

// A record value as the cards and sheets write it: a text as it stands, a
// whole number (or a real with a zero fraction) as plain digits, any other
// real in its shortest form (22.76), a boolean as "true"/"false", nothing as
// the empty text. No digit grouping.
std::string plain_value_text(const orv::Value& v);

}  // namespace orvanta
