/*
 * Hands out the fonts and the one shared theme that controls read their defaults from. Fonts come
 * by three routes: a default kept for good, sizes shared while someone holds them, and font files
 * loaded through the resource system. All of them are built by Font from a list of faces and a
 * pixel size.
 */
#include "orv/ui/theme.h"

#include "orv/content.h"
#include "orv/log.h"
#include "orv/render/font_paths.h"
#include "orv/resource.h"
#include "orv/value.h"

namespace orv {

Theme& Theme::get() {
    static Theme theme;
    return theme;
}

FontPtr Theme::default_font() {
    // Created on first use and kept, so a later change of default_font_size does not affect it.
    if (!default_font_) default_font_ = Font::create_default(default_font_size);
    return default_font_;
}

FontPtr Theme::font_of_size(int pixel_size) {
    if (pixel_size <= 0) return default_font();
    // The table holds weak references: callers asking for the same size share one font, and it is
    // freed when the last holder lets go. The next request then builds it again and refills the
    // slot.
    auto& slot = sized_[pixel_size];
    if (auto f = slot.lock()) return f;
    auto f = Font::create(font_paths::default_faces(), pixel_size);
    slot = f;
    return f;
}

namespace {

// A font resource file: {"faces": ["/usr/share/...", {"path": "...", "pixel_grid": 16}], "size": 32}.
// Face paths may also be content paths (a font shipped with the game).
struct FontResource {
    FontPtr font;
    static std::vector<std::string> extensions() { return {".font.json"}; }
    // Text that cannot be read or is not a JSON object gives null. A face entry without a usable
    // path is skipped and the others still load.
    static std::shared_ptr<FontResource> load_file(const std::string& full, const std::string& path) {
        auto text = content().read_text(path, extensions());
        if (!text) return nullptr;
        Value v = parse_json(*text);
        if (v.is_discarded() || !v.is_object()) {
            log_error("font resource '" + path + "' (" + full + "): not a JSON object");
            return nullptr;
        }
        std::vector<FontFace> faces;
        if (auto it = v.find("faces"); it != v.end() && it->is_array()) {
            for (const auto& f : *it) {
                FontFace face;
                if (f.is_string())
                    face.path = f.get<std::string>();
                else if (f.is_object() && f.contains("path") && f["path"].is_string()) {
                    face.path = f["path"].get<std::string>();
                    if (f.contains("pixel_grid") && f["pixel_grid"].is_number_integer())
                        face.pixel_grid = f["pixel_grid"].get<int>();
                } else
                    continue;
                // A path starting with '/' is used as written; others are looked up in the
                // content, and one that does not resolve is passed on unchanged.
                if (!face.path.empty() && face.path[0] != '/') {
                    auto resolved = content().resolve(face.path);
                    if (resolved) face.path = *resolved;
                }
                faces.push_back(face);
            }
        }
        // A file with no usable face falls back to the default faces, so {"size": 20} alone gives
        // the default font at 20 pixels.
        if (faces.empty()) faces = font_paths::default_faces();
        int size = v.value("size", 32);
        auto res = std::make_shared<FontResource>();
        res->font = Font::create(std::move(faces), size);
        return res;
    }
};

}  // namespace

FontPtr Theme::font_resource(const std::string& path) {
    auto res = resources().load<FontResource>(path);
    if (!res) return nullptr;
    // Aliasing pointer: holders of the font keep the cached resource alive.
    return FontPtr(res, res->font.get());
}

}  // namespace orv
