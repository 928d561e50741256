#include "orv/render/font.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>

#include "freetype_library.h"
#include FT_SIZES_H
#include "orv/log.h"
#include "orv/render/font_paths.h"
#include "orv/render/utf8.h"

namespace orv {

namespace {
constexpr int kMinSize = 1;
constexpr int kMaxSize = 2048;
constexpr int kPadding = 1;  // empty pixels around each glyph so filtering never bleeds
constexpr int kTabSpaces = 4;
// A new atlas page starts this many glyph rows tall (and at least kMinPageRows pixels).
constexpr int kFirstPageShelves = 2;
constexpr int kMinPageRows = 32;

float from_26_6(FT_Pos v) { return static_cast<float>(v) / 64.0f; }
}  // namespace

// ---------------------------------------------------------------------------
// FreeType library

std::shared_ptr<FreeTypeLibrary> FreeTypeLibrary::get() {
    static std::weak_ptr<FreeTypeLibrary> shared;
    if (auto lib = shared.lock()) return lib;
    FT_Library handle = nullptr;
    if (FT_Init_FreeType(&handle) != 0) {
        log_error("Font: FreeType could not start");
        return nullptr;
    }
    std::shared_ptr<FreeTypeLibrary> lib(new FreeTypeLibrary(handle));
    shared = lib;
    return lib;
}

FreeTypeLibrary::~FreeTypeLibrary() { FT_Done_FreeType(library_); }

// ---------------------------------------------------------------------------
// Faces

namespace {

// One FreeType face per font file, shared by every Font that uses the file
// (each with a size of its own): the file's mapping and the face's tables
// are then in memory once, however many sizes the screens ask for.
struct SharedFace {
    std::shared_ptr<FreeTypeLibrary> library;  // outlives the face
    FT_Face face = nullptr;
    ~SharedFace() {
        if (face) FT_Done_Face(face);
    }
};

std::shared_ptr<SharedFace> open_shared_face(const std::shared_ptr<FreeTypeLibrary>& library,
                                             const std::string& path) {
    static std::map<std::pair<const FreeTypeLibrary*, std::string>, std::weak_ptr<SharedFace>> open;
    const auto key = std::make_pair(library.get(), path);
    if (auto it = open.find(key); it != open.end()) {
        if (auto face = it->second.lock()) return face;
    }
    auto shared = std::make_shared<SharedFace>();
    if (FT_New_Face(library->handle(), path.c_str(), 0, &shared->face) != 0) {
        shared->face = nullptr;
        return nullptr;
    }
    shared->library = library;
    std::erase_if(open, [](const auto& entry) { return entry.second.expired(); });
    open[key] = shared;
    return shared;
}

}  // namespace

struct Font::LoadedFace {
    std::shared_ptr<SharedFace> shared;
    FT_Face face = nullptr;
    FT_Size size = nullptr;  // this font's size on the shared face
    bool sized = false;      // the current pixel size could be set
    ~LoadedFace() {
        if (size) FT_Done_Size(size);  // before the face may go with `shared`
    }
    bool usable() const { return face != nullptr && sized; }
    // Makes this font's size the face's current one (glyphs, metrics and
    // kerning are read at the current size).
    void activate() const {
        if (size) FT_Activate_Size(size);
    }
};

Font::Font(std::vector<FontFace> faces, int pixel_size)
    : library_(FreeTypeLibrary::get()),
      face_specs_(std::move(faces)),
      size_(std::clamp(pixel_size, kMinSize, kMaxSize)) {
    open_faces();
    apply_size();
}

Font::~Font() = default;

std::shared_ptr<Font> Font::create(std::vector<FontFace> faces, int pixel_size) {
    return std::make_shared<Font>(std::move(faces), pixel_size);
}

std::shared_ptr<Font> Font::create_default(int pixel_size) {
    return create(font_paths::default_faces(), pixel_size);
}

void Font::open_faces() {
    faces_.clear();
    for (const FontFace& spec : face_specs_) {
        auto loaded = std::make_unique<LoadedFace>();
        if (library_) {
            loaded->shared = open_shared_face(library_, spec.path);
            if (!loaded->shared) log_warn("Font: cannot open font file \"" + spec.path + "\"");
        }
        if (loaded->shared && !(loaded->shared->face->face_flags & FT_FACE_FLAG_SCALABLE) &&
            loaded->shared->face->num_fixed_sizes == 0) {
            log_warn("Font: no usable sizes in \"" + spec.path + "\"");
            loaded->shared.reset();
        }
        if (loaded->shared && FT_New_Size(loaded->shared->face, &loaded->size) != 0) {
            log_warn("Font: no room for another size of \"" + spec.path + "\"");
            loaded->size = nullptr;
            loaded->shared.reset();
        }
        if (loaded->shared) loaded->face = loaded->shared->face;
        faces_.push_back(std::move(loaded));
    }
    if (loaded_face_count() == 0)
        log_error("Font: none of the " + std::to_string(face_specs_.size()) +
                  " font files opened; text will not show");
}

int Font::loaded_face_count() const {
    return static_cast<int>(
        std::count_if(faces_.begin(), faces_.end(), [](const auto& f) { return f->face; }));
}

void Font::apply_size() {
    bool have_metrics = false;
    for (size_t i = 0; i < faces_.size(); ++i) {
        LoadedFace& f = *faces_[i];
        if (!f.face) continue;
        f.activate();
        f.sized = FT_Set_Pixel_Sizes(f.face, 0, static_cast<FT_UInt>(size_)) == 0;
        if (!f.sized && f.face->num_fixed_sizes > 0) {
            // A bitmap-only face: take its strike closest to the asked size.
            int best = 0;
            for (int s = 1; s < f.face->num_fixed_sizes; ++s) {
                if (std::abs(f.face->available_sizes[s].height - size_) <
                    std::abs(f.face->available_sizes[best].height - size_))
                    best = s;
            }
            f.sized = FT_Select_Size(f.face, best) == 0;
        }
        if (!f.sized) {
            log_warn("Font: \"" + face_specs_[i].path + "\" cannot be sized to " + std::to_string(size_) +
                     " px");
            continue;
        }
        if (!have_metrics) {
            const FT_Size_Metrics& m = f.face->size->metrics;
            ascent_ = std::round(from_26_6(m.ascender));
            descent_ = std::round(-from_26_6(m.descender));
            line_height_ = std::max(std::round(from_26_6(m.height)), ascent_ + descent_);
            if (line_height_ <= 0.0f) line_height_ = static_cast<float>(size_);
            have_metrics = true;
        }
    }
    if (!have_metrics) {
        ascent_ = std::round(size_ * 0.8f);
        descent_ = static_cast<float>(size_) - ascent_;
        line_height_ = static_cast<float>(size_);
    }
    reset_cache();
}

void Font::reset_cache() {
    glyphs_.clear();
    pages_.clear();
    shelf_ = {};
    // Big enough that a page holds a few hundred glyphs at this size.
    page_size_ = static_cast<int>(
        std::clamp<unsigned>(std::bit_ceil(static_cast<unsigned>(size_) * 16u), 512u, 2048u));
}

void Font::set_size(int pixel_size) {
    pixel_size = std::clamp(pixel_size, kMinSize, kMaxSize);
    if (pixel_size == size_) return;
    size_ = pixel_size;
    apply_size();
    ++generation_;
}

void Font::set_faces(std::vector<FontFace> faces) {
    if (faces == face_specs_) return;
    face_specs_ = std::move(faces);
    open_faces();
    apply_size();
    ++generation_;
}

// ---------------------------------------------------------------------------
// Glyph lookup

int Font::find_face(char32_t cp, unsigned& index) const {
    for (size_t i = 0; i < faces_.size(); ++i) {
        if (!faces_[i]->usable()) continue;
        const FT_UInt gi = FT_Get_Char_Index(faces_[i]->face, cp);
        if (gi != 0) {
            index = gi;
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool Font::has_glyph(char32_t cp) const {
    unsigned index = 0;
    return find_face(cp, index) >= 0;
}

const Glyph& Font::lookup(char32_t cp) {
    auto it = glyphs_.find(cp);
    if (it == glyphs_.end()) it = glyphs_.emplace(cp, rasterise(cp)).first;
    return it->second;
}

const Glyph& Font::glyph(char32_t cp) {
    const Glyph& g = lookup(cp);
    if (g.missing()) ++missing_lookups_;
    return g;
}

Glyph Font::rasterise(char32_t cp) {
    Glyph g;
    g.codepoint = cp;
    // Control characters take no room (line breaks are handled by the text
    // code); a tab is a few spaces wide.
    if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) {
        g.face = 0;
        if (cp == U'\t') g.advance = lookup(U' ').advance * kTabSpaces;
        return g;
    }
    unsigned index = 0;
    int face_i = find_face(cp, index);
    g.face = face_i;
    if (face_i < 0) {
        // Draw the primary face's missing-glyph box.
        for (size_t i = 0; i < faces_.size() && face_i < 0; ++i)
            if (faces_[i]->usable()) face_i = static_cast<int>(i);
        index = 0;
        if (face_i < 0) {
            g.advance = std::round(size_ * 0.5f);
            return g;
        }
    }
    g.glyph_index = index;

    const FontFace& spec = face_specs_[static_cast<size_t>(face_i)];
    faces_[static_cast<size_t>(face_i)]->activate();
    FT_Face face = faces_[static_cast<size_t>(face_i)]->face;
    const bool on_grid = spec.pixel_grid > 0 && size_ % spec.pixel_grid == 0;
    FT_Int32 load_flags = FT_LOAD_DEFAULT;
    FT_Render_Mode mode = FT_RENDER_MODE_NORMAL;
    if (on_grid) {
        // Font pixels fall exactly on screen pixels: 1-bit, unhinted.
        load_flags = FT_LOAD_NO_HINTING | FT_LOAD_TARGET_MONO;
        mode = FT_RENDER_MODE_MONO;
    } else if (spec.pixel_grid > 0) {
        // Off the grid hinting would bend the square pixels; plain coverage
        // looks steadier.
        load_flags = FT_LOAD_NO_HINTING;
    } else {
        load_flags = FT_LOAD_TARGET_LIGHT;
        mode = FT_RENDER_MODE_LIGHT;
    }
    if (FT_Load_Glyph(face, index, load_flags) != 0 || FT_Render_Glyph(face->glyph, mode) != 0) {
        log_warn("Font: cannot rasterise U+" + std::to_string(static_cast<unsigned>(cp)) + " from \"" +
                 spec.path + "\"");
        g.advance = std::round(size_ * 0.5f);
        return g;
    }
    const FT_GlyphSlot slot = face->glyph;
    g.advance = from_26_6(slot->advance.x);
    const FT_Bitmap& bm = slot->bitmap;
    const int w = static_cast<int>(bm.width);
    const int h = static_cast<int>(bm.rows);
    if (w == 0 || h == 0) return g;  // blank glyph (space)

    int px = 0, py = 0;
    TexturePtr page;
    if (!place_bitmap(w, h, px, py, page)) return g;
    Image& img = page->edit_region(px, py, w, h);  // single-channel: set_pixel keeps the alpha
    const int pitch = bm.pitch;
    for (int row = 0; row < h; ++row) {
        // A negative pitch means the rows are stored bottom-up.
        const unsigned char* src = pitch >= 0 ? bm.buffer + static_cast<ptrdiff_t>(row) * pitch
                                              : bm.buffer + static_cast<ptrdiff_t>(h - 1 - row) * (-pitch);
        for (int col = 0; col < w; ++col) {
            uint8_t a = 0;
            if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
                a = (src[col >> 3] & (0x80 >> (col & 7))) ? 255 : 0;
            } else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
                a = bm.num_grays == 256 || bm.num_grays == 0
                        ? src[col]
                        : static_cast<uint8_t>(src[col] * 255 / std::max(1, bm.num_grays - 1));
            } else if (bm.pixel_mode == FT_PIXEL_MODE_BGRA) {
                a = src[col * 4 + 3];
            }
            img.set_pixel(px + col, py + row, Rgba8(255, 255, 255, a));
        }
    }
    const float pw = static_cast<float>(page->width());
    const float ph = static_cast<float>(page->height());
    g.offset = {static_cast<float>(slot->bitmap_left), -static_cast<float>(slot->bitmap_top)};
    g.size = {static_cast<float>(w), static_cast<float>(h)};
    g.uv = Rect{px / pw, py / ph, w / pw, h / ph};
    g.texture = std::move(page);
    return g;
}

bool Font::place_bitmap(int w, int h, int& out_x, int& out_y, TexturePtr& out_page) {
    const int cell_w = w + 2 * kPadding;
    const int cell_h = h + 2 * kPadding;
    auto new_page = [&] {
        // A page is as wide as it will ever be but starts a few rows tall and
        // doubles its height as glyphs fill it, so a font that draws a few
        // dozen characters holds a strip, not a square of empty pixels.
        const int side = std::max(
            page_size_, static_cast<int>(std::bit_ceil(static_cast<unsigned>(std::max(cell_w, cell_h)))));
        const int rows = std::min(side, static_cast<int>(std::bit_ceil(static_cast<unsigned>(
                                            std::max(cell_h * kFirstPageShelves, kMinPageRows)))));
        // Coverage only: the sampler reads each byte as white with that alpha,
        // so filtering at glyph edges fades to nothing rather than to black.
        pages_.push_back(Texture::create(Image::alpha(side, rows, 0)));
        page_limit_ = side;
        shelf_ = {};
    };
    if (pages_.empty()) new_page();
    {
        const Texture& page = *pages_.back();
        if (shelf_.x + cell_w > page.width()) {  // next row
            shelf_.y += shelf_.row_height;
            shelf_.x = 0;
            shelf_.row_height = 0;
        }
        if (cell_w > page.width() || shelf_.y + cell_h > page_limit_) {
            new_page();
        } else if (shelf_.y + cell_h > page.height()) {
            int rows = page.height();
            while (rows < shelf_.y + cell_h) rows *= 2;
            grow_last_page(std::min(rows, page_limit_));
        }
    }
    const Texture& page = *pages_.back();
    if (shelf_.x + cell_w > page.width() || shelf_.y + cell_h > page.height()) {
        log_error("Font: glyph of " + std::to_string(w) + "x" + std::to_string(h) +
                  " px does not fit an atlas page");
        return false;
    }
    out_x = shelf_.x + kPadding;
    out_y = shelf_.y + kPadding;
    out_page = pages_.back();
    shelf_.x += cell_w;
    shelf_.row_height = std::max(shelf_.row_height, cell_h);
    return true;
}

void Font::grow_last_page(int rows) {
    TexturePtr& old = pages_.back();
    Image taller = Image::alpha(old->width(), rows, 0);
    taller.blit(old->image(), 0, 0);
    auto page = Texture::create(std::move(taller));
    page->set_filter(old->filter());
    page->set_repeat(old->repeat());
    // The glyphs move to the taller page at the same pixels. Text already
    // queued for drawing keeps the old page (and its coordinates) alive
    // until it is drawn.
    const float scale = static_cast<float>(old->height()) / static_cast<float>(rows);
    for (auto& [cp, g] : glyphs_) {
        if (g.texture != old) continue;
        g.uv.pos.y *= scale;
        g.uv.size.y *= scale;
        g.texture = page;
    }
    old = std::move(page);
}

// ---------------------------------------------------------------------------
// Kerning and measuring

float Font::kerning(char32_t left, char32_t right) { return kerning(lookup(left), lookup(right)); }

float Font::kerning(const Glyph& a, const Glyph& b) const {
    if (a.face < 0 || a.face != b.face) return 0.0f;
    FT_Face face = faces_[static_cast<size_t>(a.face)]->face;
    if (!FT_HAS_KERNING(face)) return 0.0f;
    faces_[static_cast<size_t>(a.face)]->activate();  // kerning is scaled to the current size
    FT_Vector k{0, 0};
    if (FT_Get_Kerning(face, a.glyph_index, b.glyph_index, FT_KERNING_DEFAULT, &k) != 0) return 0.0f;
    return from_26_6(k.x);
}

float Font::line_width(std::string_view utf8) {
    float width = 0.0f;
    const Glyph* prev = nullptr;
    size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t cp = utf8_next(utf8, pos);
        if (cp == U'\n') break;
        const Glyph& g = glyph(cp);
        if (prev) width += kerning(*prev, g);
        width += g.advance;
        prev = &g;
    }
    return width;
}

glm::vec2 Font::measure(std::string_view utf8) {
    float widest = 0.0f;
    int lines = 1;
    size_t start = 0;
    while (true) {
        const size_t nl = utf8.find('\n', start);
        const std::string_view line =
            utf8.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        widest = std::max(widest, line_width(line));
        if (nl == std::string_view::npos) break;
        ++lines;
        start = nl + 1;
    }
    return {widest, line_height_ * static_cast<float>(lines)};
}

}  // namespace orv
