#pragma once
// Label3D: a line (or lines) of text drawn in 3D, facing the camera by
// default; one instanced draw per font atlas page.
//   "text"           [""] ("\n" starts a line)
//   "font"           font resource path ("*.font.json", see ui/theme.h) ["": the theme's default faces]
//   "font_size"      pixels the default faces are drawn at [32] (a "font" keeps its own size)
//   "pixel_size"     world units per font pixel [0.01]
//   "modulate"       colour [white]
//   "billboard"      "disabled" | "enabled" | "fixed_y" ["enabled"]
//   "no_depth_test"  bool [false]: drawn over the world
//   "shaded"         bool [false]: lit by the light like a mesh
//   "horizontal_alignment" "left" | "center" | "right" ["center"] about the origin
//   "vertical_alignment"   "top" | "center" | "bottom" ["center"]
#include <glm/vec4.hpp>
#include <string>

#include "orv/render/font.h"
#include "orv/scene3d/visual_instance3d.h"

namespace orv {

class Label3D : public VisualInstance3D {
    ORV_CLASS(Label3D, VisualInstance3D)
public:
    enum class HAlign { Left, Center, Right };
    enum class VAlign { Top, Center, Bottom };

    const std::string& text() const { return text_; }
    void set_text(std::string t);
    const FontPtr& font() const;
    void set_font(FontPtr f);
    int font_size() const { return font_size_; }
    void set_font_size(int px);

    float pixel_size = 0.01f;
    glm::vec4 modulate{1.0f};
    BillboardMode billboard = BillboardMode::Enabled;
    bool no_depth_test = false;
    bool shaded = false;
    HAlign horizontal_alignment = HAlign::Center;
    VAlign vertical_alignment = VAlign::Center;

    // The text's quads in local space (x right, y up; z 0), one mesh per atlas
    // page, rebuilt when the text, font or alignment changes.
    struct Page {
        TexturePtr texture;
        MeshPtr mesh;
    };
    const std::vector<Page>& pages() const;
    // Size of the text block in world units.
    glm::vec2 world_size() const;

    AABB local_bounds() const override;

    const PropertyTable<Node>& properties() const override;

private:
    void rebuild() const;
    std::string text_;
    std::string font_path_;
    mutable FontPtr font_;
    int font_size_ = 32;
    mutable std::vector<Page> pages_;
    mutable glm::vec2 block_{0.0f};
    mutable bool dirty_ = true;
    mutable uint64_t font_generation_ = 0;
    mutable float built_pixel_size_ = 0;
    mutable int built_align_ = -1;
};

}  // namespace orv
