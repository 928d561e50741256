#pragma once
// Lays out coloured runs of text into lines, wrapping at spaces when a width
// is given, and draws them revealing only a number of characters.
#include <string>
#include <vector>

#include "orv/render/draw_list.h"
#include "orv/ui/controls.h"

namespace orv {

struct LayoutPiece {
    std::string text;
    glm::vec4 color;
    float width = 0;
    int chars = 0;  // code points; newlines are not characters
};

struct LayoutLine {
    std::vector<LayoutPiece> pieces;
    float width = 0;
};

// wrap_width <= 0: lines break only at "\n".
std::vector<LayoutLine> layout_text(Font& font, const std::vector<TextRun>& runs, float wrap_width);

// Characters of the text as the reveal counts them (no newlines).
int count_characters(const std::vector<TextRun>& runs);

// Draws the lines inside `box` with the given alignment; at most
// `visible_chars` characters (-1: all).
void draw_layout(DrawList& list, Font& font, const std::vector<LayoutLine>& lines, const Rect& box, HAlign h,
                 VAlign v, int visible_chars, const glm::vec4& modulate);

}  // namespace orv
