#pragma once
// Render targets for 3D views.
//
// SubViewport: a node whose 3D descendants form a view of their own, drawn
// through the view's current camera into a picture of `size` pixels. The
// flight scenes put the whole `World` under one:
//     root (Control) / ViewportContainer (SubViewportContainer) / Viewport (SubViewport) / World
// and draw it at a fraction of the window's size: the pixelated look.
//   "size"          [w, h] pixels [0, 0]: 0 means the size in window pixels of its
//                   stretching container (of the window without one) times "scale"
//   "scale"         real [1]: used while "size" is 0
//   "transparent_bg" bool [false]: clears to transparent instead of the background
//   "update_mode"   "always" | "disabled" | "once" ["always"]
//   "filter"        "nearest" | "linear" ["nearest"]: how the picture is enlarged
// A SubViewport draws only when it holds a camera, when it is not disabled,
// and when its container (if its parent is one) is visible.
//
// SubViewportContainer: a Control that shows its SubViewport children's
// pictures stretched over its own rectangle ("stretch" true, the default) or
// at their pixel size from its top-left ("stretch" false). Usually "full_rect".
#include <glm/vec2.hpp>
#include <memory>

#include "orv/render/texture.h"
#include "orv/signal.h"
#include "orv/ui/control.h"

namespace orv {

class SubViewport : public Node {
    ORV_CLASS(SubViewport, Node)
public:
    enum class UpdateMode { Always, Disabled, Once };

    SubViewport();

    // The size set ({0, 0}: follow the container's or the window's size times scale()).
    glm::ivec2 size() const { return size_; }
    void set_size(glm::ivec2 s);
    float scale() const { return scale_; }
    void set_scale(float s);
    // The size it draws at now in a window of `window_pixels`.
    glm::ivec2 effective_size(glm::ivec2 window_pixels) const;

    bool transparent_bg = false;
    UpdateMode update_mode = UpdateMode::Always;
    bool nearest_filter = true;

    // The picture (a GL texture drawn by the 3D renderer). Always the same
    // object; it is empty until the first draw and follows every resize.
    const TexturePtr& texture() const { return texture_; }
    // The size of the picture last drawn ({0, 0} before any).
    glm::ivec2 drawn_size() const { return drawn_size_; }
    void note_drawn(glm::ivec2 s) { drawn_size_ = s; }

    // True when the engine should draw it this frame.
    bool wants_draw() const;

    const PropertyTable<Node>& properties() const override;

    // A key that outlives nothing: the renderer keeps the view's GPU target
    // while this lives.
    const std::shared_ptr<int>& life_token() const { return token_; }

private:
    glm::ivec2 size_{0, 0};
    float scale_ = 1.0f;
    glm::ivec2 drawn_size_{0, 0};
    TexturePtr texture_;
    std::shared_ptr<int> token_;
};

class SubViewportContainer : public Control {
    ORV_CLASS(SubViewportContainer, Control)
public:
    bool stretch = true;
    void draw(DrawList& list) override;
    const PropertyTable<Node>& properties() const override;
};

}  // namespace orv
