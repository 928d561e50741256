#pragma once
// A font: a chain of font files (a primary face and fallbacks) at one pixel
// size. Glyphs are rasterised on demand into single-channel atlas pages
// (textures that sample as white with the glyph's coverage as alpha; a page
// grows taller as it fills, and a glyph's texture and uv follow it), and
// looked up by code point through the chain: the first face that has the
// character draws it.
//
// A Font is a shared resource: every label holds the same
// std::shared_ptr<Font> and asks for glyphs each frame, so set_size() and
// set_faces() show on every user at once. generation() changes with every such
// change, for users that cache measurements.
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "orv/render/rect.h"
#include "orv/render/texture.h"

namespace orv {

struct FontFace {
    std::string path;
    // For pixel faces: the size in pixels the face was drawn for (16 for GNU
    // Unifont). At whole multiples of it glyphs are rasterised unhinted and
    // 1-bit, so every font pixel lands on whole screen pixels. 0: an outline
    // face, rasterised anti-aliased with light hinting.
    int pixel_grid = 0;

    friend bool operator==(const FontFace&, const FontFace&) = default;
};

struct Glyph {
    char32_t codepoint = 0;
    // Horizontal pen advance in pixels.
    float advance = 0.0f;
    // From the pen position on the baseline to the bitmap's top-left corner
    // (y grows downwards).
    glm::vec2 offset{0.0f};
    // Bitmap size in pixels; zero for blank glyphs (space).
    glm::vec2 size{0.0f};
    // Where the bitmap sits in `texture`, in 0..1 texture coordinates.
    Rect uv;
    // The atlas page holding the bitmap; null for blank glyphs.
    TexturePtr texture;
    // Index in the face chain of the face that drew it; -1 when no face has
    // the character (then the primary face's missing-glyph box is shown).
    int face = -1;
    // The face's own glyph index (for kerning).
    unsigned glyph_index = 0;

    bool missing() const { return face < 0; }
    bool blank() const { return texture == nullptr; }
};

class FreeTypeLibrary;

class Font {
public:
    Font(std::vector<FontFace> faces, int pixel_size);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    static std::shared_ptr<Font> create(std::vector<FontFace> faces, int pixel_size);
    // The default chain of font_paths.h (Noto Sans, then GNU Unifont).
    static std::shared_ptr<Font> create_default(int pixel_size);

    // Sizes below 1 are raised to 1. Both drop every rasterised glyph and bump
    // the generation (only when something changed).
    void set_size(int pixel_size);
    int size() const { return size_; }
    // Faces that cannot be opened are logged and skipped; the rest still work.
    void set_faces(std::vector<FontFace> faces);
    const std::vector<FontFace>& faces() const { return face_specs_; }
    // Number of faces of the chain that opened.
    int loaded_face_count() const;
    bool valid() const { return loaded_face_count() > 0; }

    uint64_t generation() const { return generation_; }

    // The glyph for a code point, rasterised on first use. The reference stays
    // valid until the next set_size() / set_faces().
    const Glyph& glyph(char32_t cp);
    // True when any face of the chain has the character.
    bool has_glyph(char32_t cp) const;
    // Extra advance between two characters where the face has kerning pairs
    // (both drawn by the same face); 0 otherwise.
    float kerning(char32_t left, char32_t right);
    float kerning(const Glyph& left, const Glyph& right) const;

    // Text block size: width of the widest line, line_height() per line
    // ("\n" starts a line; the empty text is one empty line).
    glm::vec2 measure(std::string_view utf8);
    // Width of one line of text (a "\n" ends the measured part).
    float line_width(std::string_view utf8);

    // Distance between baselines, and baseline below the top of a line, in
    // pixels, taken from the primary face.
    float line_height() const { return line_height_; }
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }

    // How many glyph lookups found no face with the character (for tests and
    // the missing-translation checks); kept across size changes.
    uint64_t missing_glyph_count() const { return missing_lookups_; }
    void reset_missing_glyph_count() { missing_lookups_ = 0; }

    // Atlas pages made so far at the current size.
    const std::vector<TexturePtr>& atlas_pages() const { return pages_; }
    // Number of rasterised glyphs in the cache.
    size_t cached_glyph_count() const { return glyphs_.size(); }

private:
    struct LoadedFace;
    struct Shelf {
        int x = 0, y = 0, row_height = 0;
    };

    void open_faces();
    void apply_size();
    void reset_cache();
    const Glyph& lookup(char32_t cp);  // glyph() without counting missing ones
    Glyph rasterise(char32_t cp);
    bool place_bitmap(int w, int h, int& out_x, int& out_y, TexturePtr& out_page);
    void grow_last_page(int rows);
    int find_face(char32_t cp, unsigned& index) const;

    std::shared_ptr<FreeTypeLibrary> library_;
    std::vector<FontFace> face_specs_;
    std::vector<std::unique_ptr<LoadedFace>> faces_;  // one per spec; face null when it did not open
    int size_ = 16;
    uint64_t generation_ = 1;
    float line_height_ = 16.0f;
    float ascent_ = 13.0f;
    float descent_ = 3.0f;

    std::unordered_map<char32_t, Glyph> glyphs_;
    std::vector<TexturePtr> pages_;
    int page_size_ = 512;
    int page_limit_ = 512;  // the height the last page may grow to
    Shelf shelf_;
    uint64_t missing_lookups_ = 0;
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace orv
