/*
 * Turns a string into textured quads in world units, one mesh for each font atlas texture that its
 * glyphs use. The setters only mark the label dirty; pages compares what the last build was made
 * from with the present state and calls rebuild when something differs. rebuild lays the text out
 * in font pixels and scales it by pixel_size as vertices are written. Size and bounds go through
 * pages as well, so they match the current text. The cached meshes, block size and font change
 * inside const methods, so reading a label can do real work.
 */
#include "orv/scene3d/label3d.h"

#include <algorithm>

#include "orv/render/utf8.h"
#include "orv/ui/theme.h"
#include "value3d.h"

namespace orv {

namespace {
const std::pair<const char*, BillboardMode> kBillboard[] = {{"disabled", BillboardMode::Disabled},
                                                            {"enabled", BillboardMode::Enabled},
                                                            {"fixed_y", BillboardMode::FixedY}};
const std::pair<const char*, Label3D::HAlign> kHAlign[] = {
    {"left", Label3D::HAlign::Left}, {"center", Label3D::HAlign::Center}, {"right", Label3D::HAlign::Right}};
const std::pair<const char*, Label3D::VAlign> kVAlign[] = {
    {"top", Label3D::VAlign::Top}, {"center", Label3D::VAlign::Center}, {"bottom", Label3D::VAlign::Bottom}};
}  // namespace

// The early return lets a caller set the same text over and over without causing a rebuild.
void Label3D::set_text(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    dirty_ = true;
}

const FontPtr& Label3D::font() const {
    // Fetched on first use, and again after set_font(nullptr) or a size change has emptied font_.
    if (!font_) font_ = Theme::get().font_of_size(font_size_);
    return font_;
}

// Forgets the path, since the font no longer comes from it. A caller that does have a path must
// therefore store it after this call, as the "font" property does.
void Label3D::set_font(FontPtr f) {
    font_ = std::move(f);
    font_path_.clear();
    dirty_ = true;
}

void Label3D::set_font_size(int px) {
    px = std::max(px, 1);
    if (px == font_size_) return;
    font_size_ = px;
    if (font_path_.empty()) font_.reset();  // the default faces at the new size
    dirty_ = true;
}

const std::vector<Label3D::Page>& Label3D::pages() const {
    const FontPtr& f = font();
    // Folds both alignments into one number, distinct for each pair while the vertical values stay
    // within 0 to 2: 1 and 2 give 5. Alignment and pixel_size are written directly as fields,
    // without setting dirty_, so they are compared here. rebuild must use the same formula.
    const int align = static_cast<int>(horizontal_alignment) * 3 + static_cast<int>(vertical_alignment);
    if (!dirty_ && f && f->generation() == font_generation_ && built_pixel_size_ == pixel_size &&
        built_align_ == align)
        return pages_;
    rebuild();
    return pages_;
}

void Label3D::rebuild() const {
    dirty_ = false;
    // Emptied before the font is checked, so a label without a usable font has no pages and a size
    // of zero, not remains of its former text.
    pages_.clear();
    block_ = {0, 0};
    const FontPtr& f = font();
    built_pixel_size_ = pixel_size;
    built_align_ = static_cast<int>(horizontal_alignment) * 3 + static_cast<int>(vertical_alignment);
    if (!f || !f->valid()) return;
    // Glyphs may rasterise new atlas pages while measuring, which bumps nothing
    // but the cache; the generation only changes with the size or faces.
    font_generation_ = f->generation();
    const glm::vec2 block = f->measure(text_);
    block_ = block * pixel_size;
    // Height of the block's top edge above the node's origin, in font pixels. For a block 40 high
    // this is 0, 20 or 40, so the text hangs below the origin, straddles it or stands on it.
    const float top = vertical_alignment == VAlign::Top      ? 0.0f
                      : vertical_alignment == VAlign::Center ? block.y * 0.5f
                                                             : block.y;
    std::vector<MeshData> data;
    std::vector<TexturePtr> textures;
    // Lines one by one, each aligned on its own.
    size_t start = 0;
    int line = 0;
    // The test is <= so that empty text still makes one empty row and a final newline adds one.
    // After the last row, start is size() + 1 and the loop ends.
    while (start <= text_.size()) {
        size_t end = text_.find('\n', start);
        if (end == std::string::npos) end = text_.size();
        const std::string_view row(text_.data() + start, end - start);
        const float w = f->line_width(row);
        float pen = horizontal_alignment == HAlign::Left     ? 0.0f
                    : horizontal_alignment == HAlign::Center ? -w * 0.5f
                                                             : -w;
        const float baseline = line * f->line_height() + f->ascent();
        const Glyph* prev = nullptr;
        for (size_t i = 0; i < row.size();) {
            const char32_t cp = utf8_next(row, i);
            const Glyph& g = f->glyph(cp);
            if (prev) pen += f->kerning(*prev, g);
            if (!g.blank()) {
                // A mesh can use only one texture, so glyphs are grouped by atlas texture.
                // `textures` and `data` grow together and share their indices.
                size_t page = std::find(textures.begin(), textures.end(), g.texture) - textures.begin();
                if (page == textures.size()) {
                    textures.push_back(g.texture);
                    data.emplace_back();
                }
                MeshData& d = data[page];
                // Font pixels, y down from the block's top, to world units, y up.
                const float x0 = (pen + g.offset.x) * pixel_size, x1 = x0 + g.size.x * pixel_size;
                // With top = 20, a glyph edge 12 pixels below the block's top and a pixel_size of
                // 0.01, y0 is (20 - 12) * 0.01 = 0.08 above the origin.
                const float y0 = (top - (baseline + g.offset.y)) * pixel_size,
                            y1 = y0 - g.size.y * pixel_size;
                const auto base = static_cast<uint32_t>(d.positions.size());
                d.positions.insert(d.positions.end(), {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}});
                d.normals.insert(d.normals.end(), 4, glm::vec3(0, 0, 1));
                d.uvs.insert(d.uvs.end(), {{g.uv.left(), g.uv.top()},
                                           {g.uv.right(), g.uv.top()},
                                           {g.uv.right(), g.uv.bottom()},
                                           {g.uv.left(), g.uv.bottom()}});
                // Corners run top left, top right, bottom right, bottom left. This index order
                // makes both triangles counter-clockwise seen from +Z, in agreement with the
                // normals.
                d.indices.insert(d.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
            }
            // Blank glyphs such as spaces add no quad but still move the pen and take part in
            // kerning.
            pen += g.advance;
            prev = &g;
        }
        ++line;
        start = end + 1;
    }
    for (size_t i = 0; i < data.size(); ++i)
        pages_.push_back({textures[i], Mesh::create(std::move(data[i]))});
}

glm::vec2 Label3D::world_size() const {
    // Called for its side effect: it brings block_ up to date.
    pages();
    return block_;
}

AABB Label3D::local_bounds() const {
    const glm::vec2 s = world_size();
    // The larger side in every direction from the origin also covers each alignment, whose text
    // may lie wholly to one side. The depth keeps a small constant, so the box is never flat, even
    // for empty text.
    const float r = std::max(s.x, s.y);  // a billboard can turn either way
    return {glm::vec3(-r, -r, -r * 0.01f - 0.01f), glm::vec3(2 * r, 2 * r, r * 0.02f + 0.02f)};
}

const PropertyTable<Node>& Label3D::properties() const {
    using P = Props<Label3D>;
    static const PropertyTable<Node> table(
        &Base::properties(),
        {
            P::accessor("text", &Label3D::text, [](Label3D& l, std::string t) { l.set_text(std::move(t)); }),
            // A font resource path; "" goes back to the theme's faces. A font
            // that cannot be loaded is refused and the old one kept.
            P::make(
                "font", [](const Label3D& l) { return l.font_path_; },
                [](Label3D& l, const Value& v) {
                    std::string p;
                    if (!value_to_string(v, p)) return false;
                    if (p.empty()) {
                        l.set_font(nullptr);
                        return true;
                    }
                    // The font is loaded before anything changes, which is what keeps the old one
                    // on failure.
                    auto f = Theme::get().font_resource(p);
                    if (!f) return false;
                    l.set_font(std::move(f));
                    l.font_path_ = p;
                    return true;
                }),
            P::accessor("font_size", &Label3D::font_size, &Label3D::set_font_size),
            P::field("pixel_size", &Label3D::pixel_size),
            P::color("modulate", &Label3D::modulate),
            enum_entry("billboard", &Label3D::billboard, kBillboard),
            P::field("no_depth_test", &Label3D::no_depth_test),
            P::field("shaded", &Label3D::shaded),
            enum_entry("horizontal_alignment", &Label3D::horizontal_alignment, kHAlign),
            enum_entry("vertical_alignment", &Label3D::vertical_alignment, kVAlign),
        });
    return table;
}

}  // namespace orv
