/*
 * Splits coloured runs into words, spaces and newlines, packs them into lines, and draws those
 * lines aligned in a box. layout_text measures each piece once and stores its width and character
 * count; draw_layout relies on these for alignment and for the gradual reveal instead of measuring
 * again. A line's width is the sum of its pieces' widths and must be kept so when pieces are added
 * or removed.
 */
#include "text_layout.h"

#include "orv/render/utf8.h"

namespace orv {

namespace {

int count_cps(std::string_view s) {
    int n = 0;
    size_t pos = 0;
    while (pos < s.size()) {
        char32_t c = utf8_next(s, pos);
        if (c != U'\n') ++n;
    }
    return n;
}

// Prefix of s holding at most n code points.
std::string_view prefix_cps(std::string_view s, int n) {
    size_t pos = 0;
    for (int i = 0; i < n && pos < s.size(); ++i) utf8_next(s, pos);
    return s.substr(0, pos);
}

// Only a Word can start a wrapped line; a Space may be dropped around a wrap, and a Newline opens
// a line without leaving a piece.
enum class Tok { Word, Space, Newline };

// Scripts written without spaces between words (CJK ideographs, kana, full-width forms).
bool breaks_anywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FA1F);
}

}  // namespace

// Spaces that layout_text drops at wraps are counted here, so this can exceed the characters laid
// out but never falls short of them.
int count_characters(const std::vector<TextRun>& runs) {
    int n = 0;
    for (const auto& r : runs) n += count_cps(r.text);
    return n;
}

std::vector<LayoutLine> layout_text(Font& font, const std::vector<TextRun>& runs, float wrap_width) {
    // Starts with one line, so empty input still gives one empty line and lines.back() is valid.
    std::vector<LayoutLine> lines(1);
    auto place = [&](std::string_view text, const glm::vec4& color, Tok kind) {
        if (kind == Tok::Newline) {
            lines.emplace_back();
            return;
        }
        float w = font.line_width(text);
        LayoutLine* line = &lines.back();
        // With a wrap width of 100, "hello" at 60, a space at 10 and "world" at 50 come to 120:
        // the space is removed, the first line ends at 60 and "world" opens the next. A word wider
        // than the limit is not split; on an empty line it is placed as it is.
        if (kind == Tok::Word && wrap_width > 0 && !line->pieces.empty() && line->width + w > wrap_width) {
            // Trailing spaces do not count at the end of a wrapped line.
            while (!line->pieces.empty() &&
                   line->pieces.back().text.find_first_not_of(' ') == std::string::npos) {
                line->width -= line->pieces.back().width;
                line->pieces.pop_back();
            }
            lines.emplace_back();
            line = &lines.back();
        }
        // When wrapping, spaces that would open any line after the first are dropped; those at the
        // very start of the text stay as indentation.
        if (kind == Tok::Space && wrap_width > 0 && line->pieces.empty() && lines.size() > 1) return;
        line->pieces.push_back(LayoutPiece{std::string(text), color, w, count_cps(text)});
        line->width += w;
    };

    for (const auto& run : runs) {
        std::string_view s = run.text;
        size_t i = 0;
        while (i < s.size()) {
            if (s[i] == '\n') {
                place({}, run.color, Tok::Newline);
                ++i;
                continue;
            }
            bool space = s[i] == ' ';
            size_t j = i;
            if (!space) {
                // Chinese and Japanese have no spaces: a line may break after any of their characters.
                size_t probe = i;
                if (breaks_anywhere(utf8_next(s, probe))) {
                    place(s.substr(i, probe - i), run.color, Tok::Word);
                    i = probe;
                    continue;
                }
            }
            // Collects a stretch of only spaces or only non-spaces, stopping at a newline or
            // before a character that may break anywhere.
            while (j < s.size() && s[j] != '\n' && (s[j] == ' ') == space) {
                if (!space) {
                    size_t probe = j;
                    if (breaks_anywhere(utf8_next(s, probe))) break;
                }
                ++j;
            }
            // Without wrapping, whole stretches can go at once.
            place(s.substr(i, j - i), run.color, space ? Tok::Space : Tok::Word);
            i = j;
        }
    }
    return lines;
}

void draw_layout(DrawList& list, Font& font, const std::vector<LayoutLine>& lines, const Rect& box, HAlign h,
                 VAlign v, int visible_chars, const glm::vec4& modulate) {
    const float lh = font.line_height();
    const float total_h = lh * static_cast<float>(lines.size());
    float y = box.pos.y;
    if (v == VAlign::Center)
        y += (box.size.y - total_h) * 0.5f;
    else if (v == VAlign::Bottom)
        y += box.size.y - total_h;
    // The budget runs across all lines. With 7 visible, "hello" takes 5, the space 1, and "world"
    // shows only its "w".
    int left = visible_chars < 0 ? INT32_MAX : visible_chars;
    for (const auto& line : lines) {
        float x = box.pos.x;
        // Uses the full line's width even when part of it is hidden, so text does not shift
        // sideways as it is revealed.
        if (h == HAlign::Center)
            x += (box.size.x - line.width) * 0.5f;
        else if (h == HAlign::Right)
            x += box.size.x - line.width;
        for (const auto& p : line.pieces) {
            if (left <= 0) return;
            std::string_view shown = p.text;
            if (p.chars > left) shown = prefix_cps(p.text, left);
            left -= std::min(p.chars, left);
            list.add_text(font, {x, y}, shown, p.color * modulate);
            x += p.width;
        }
        y += lh;
    }
}

}  // namespace orv
