#pragma once
// CanvasItem and Control: the base of everything drawn in the 2D design space
// (1920 x 1080, fitted to the window). A Control has a rectangle given by
// anchors (fractions of the parent's size) and offsets (design units), so a
// scene can pin a panel to a corner or stretch it over the whole screen.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "orv/node.h"
#include "orv/render/rect.h"
#include "orv/render/shader_material.h"
#include "orv/signal.h"
#include "orv/tree_stamp.h"

namespace orv {

class CanvasLayer;

class DrawList;

inline constexpr float kDesignWidth = 1920.0f;
inline constexpr float kDesignHeight = 1080.0f;

class CanvasItem : public Node {
    ORV_CLASS(CanvasItem, Node)
public:
    bool visible() const { return visible_; }
    void set_visible(bool v) { visible_ = v; }
    void show() { visible_ = true; }
    void hide() { visible_ = false; }
    // Visible itself and every CanvasItem above it (up to a CanvasLayer).
    bool is_visible_in_tree() const;
    glm::vec4 modulate() const { return modulate_; }
    void set_modulate(glm::vec4 m) { modulate_ = m; }
    // Product of the modulates from the top down to this item.
    glm::vec4 global_modulate() const;

    // Draws this item (not its children) at its global position.
    virtual void draw(DrawList& /*list*/) {}
    // Draws over the item's children, once they are drawn (a focus ring that
    // a button's pictures must not cover).
    virtual void draw_over(DrawList& /*list*/) {}

    // A shader material for the item's own drawing (null: the plain shader).
    // Items that support one (ColorRect, TextureRect) draw under it; a shared
    // material changed in code shows on every user. As a property: "material",
    // the content path of a `*.material.json` file.
    const MaterialPtr& material() const { return material_; }
    void set_material(MaterialPtr m) { material_ = std::move(m); }

    const PropertyTable<Node>& properties() const override;

private:
    bool visible_ = true;
    glm::vec4 modulate_{1.0f};
    MaterialPtr material_;
    // The nearest CanvasItem above (nullptr: none before a CanvasLayer or the
    // top), with the layer that ended the search, kept until the tree's
    // structure changes: visibility and modulate walk up through these.
    const CanvasItem* canvas_parent() const;
    mutable const CanvasItem* canvas_parent_ = nullptr;
    mutable const CanvasLayer* canvas_layer_ = nullptr;
    mutable TreeStamp canvas_parent_found_;
};

enum class MouseFilter { Stop, Pass, Ignore };
enum class FocusMode { None, Click, All };

class Control : public CanvasItem {
    ORV_CLASS(Control, CanvasItem)
public:
    // Rectangle relative to the parent control (or the screen).
    glm::vec2 position() const;
    glm::vec2 size() const;
    Rect rect() const { return Rect(position(), size()); }
    // Keeps the anchors, moves the offsets.
    void set_position(glm::vec2 p);
    void set_size(glm::vec2 s);
    void set_rect(const Rect& r) {
        set_position(r.pos);
        set_size(r.size);
    }
    // Anchors (left, top, right, bottom) as fractions of the parent's size.
    void set_anchors(glm::vec4 anchors) { set_geometry(anchors, offsets_); }
    glm::vec4 anchors() const { return anchors_; }
    void set_offsets(glm::vec4 offsets) { set_geometry(anchors_, offsets); }
    glm::vec4 offsets() const { return offsets_; }
    // Anchors 0,0,1,1 and zero offsets: the whole parent.
    void set_full_rect();

    glm::vec2 global_position() const;
    Rect global_rect() const { return Rect(global_position(), size()); }
    // Size of what this control is laid out in: the parent control, or the screen.
    glm::vec2 parent_size() const;
    // Position and size for a given size of the parent (what the two above use).
    glm::vec2 position_in(glm::vec2 parent_size) const;
    glm::vec2 size_in(glm::vec2 parent_size) const;

    glm::vec2 min_size() const { return min_size_; }
    void set_min_size(glm::vec2 s);

    MouseFilter mouse_filter() const { return mouse_filter_; }
    void set_mouse_filter(MouseFilter f) { mouse_filter_ = f; }
    FocusMode focus_mode() const { return focus_mode_; }
    void set_focus_mode(FocusMode m) { focus_mode_ = m; }
    bool clip_contents() const { return clip_contents_; }
    void set_clip_contents(bool c) { clip_contents_ = c; }

    // How a box container sizes this control along its axis: expanding
    // controls share the free space by their stretch ratios.
    bool expand_h = false;
    bool expand_v = false;
    float stretch_ratio = 1.0f;

    bool has_focus() const;
    void grab_focus();
    void release_focus();

    // GUI input for this control (mouse inside it, or keys while focused).
    // Mark the event handled to stop it.
    virtual void gui_input(InputEvent& /*event*/) {}
    // The keyboard is wanted while focused (text fields): key events do not
    // reach the action map handlers.
    virtual bool wants_keyboard() const { return false; }
    // A focus sink holds the focus so that no other control has it, and takes
    // no keys: while it is focused, keys and pad buttons go on to the game as
    // if nothing had the focus (no focus moves, no presses), and a pointer
    // click on another control leaves the focus with the sink. Code still moves
    // the focus away with grab_focus (a pad player opening the menus).
    bool is_focus_sink() const { return focus_sink_; }
    void set_focus_sink(bool on) { focus_sink_ = on; }
    // The control a screen focuses first: where the focus lands when a
    // navigation key or pad button arrives while nothing has it, or when a
    // game pad is plugged in. Scenes set it as "default_focus".
    bool is_default_focus() const { return default_focus_; }
    void set_default_focus(bool on) { default_focus_ = on; }
    // A back button: the cancel key (Escape, pad B) presses it while it shows.
    // Scenes set it as "cancel_button".
    bool is_cancel_button() const { return cancel_button_; }
    void set_cancel_button(bool on) { cancel_button_ = on; }

    Signal<> mouse_entered;
    Signal<> mouse_exited;
    Signal<> focus_entered;
    Signal<> focus_exited;
    Signal<> gui_pressed;  // any press that reached this control

    const PropertyTable<Node>& properties() const override;

protected:
    void _exit_tree() override;

private:
    friend class Gui;
    glm::vec4 anchors_{0.0f};
    glm::vec4 offsets_{0.0f, 0.0f, 0.0f, 0.0f};
    glm::vec2 min_size_{0.0f};
    MouseFilter mouse_filter_ = MouseFilter::Stop;
    FocusMode focus_mode_ = FocusMode::None;
    bool clip_contents_ = false;
    bool focus_sink_ = false;
    bool default_focus_ = false;
    bool cancel_button_ = false;
    // The control this one is laid out in (nullptr: the screen), found by a
    // walk up the tree and kept until the tree's structure changes: sizes are
    // asked for many times a frame.
    const Control* layout_parent() const;
    mutable const Control* layout_parent_ = nullptr;
    // The canvas layer that ended that walk when no control came first
    // (nullptr: none; kept with layout_parent_): the global position adds its
    // offset.
    mutable const CanvasLayer* layout_layer_ = nullptr;
    mutable TreeStamp layout_parent_found_;
    // The last size worked out, good while no control's anchors, offsets or
    // minimum size changed (a global count) and the tree kept its shape.
    mutable glm::vec2 size_memo_{0.0f};
    mutable uint64_t size_memo_epoch_ = 0;
    mutable uint64_t size_memo_version_ = 0;
    mutable const SceneTree* size_memo_tree_ = nullptr;
    void set_geometry(glm::vec4 anchors, glm::vec4 offsets);
};

// CanvasLayer: a separate drawing layer; higher layers draw on top and get
// mouse input first. Controls under it are placed in screen space.
class CanvasLayer : public Node {
    ORV_CLASS(CanvasLayer, Node)
public:
    int layer() const { return layer_; }
    void set_layer(int l) { layer_ = l; }
    bool visible() const { return visible_; }
    void set_visible(bool v) { visible_ = v; }
    glm::vec2 offset() const { return offset_; }
    void set_offset(glm::vec2 o) { offset_ = o; }

    const PropertyTable<Node>& properties() const override;

private:
    int layer_ = 1;
    bool visible_ = true;
    glm::vec2 offset_{0.0f};
};

}  // namespace orv
