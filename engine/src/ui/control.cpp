#include "orv/ui/control.h"

#include "orv/properties.h"
#include "orv/render/color.h"
#include "orv/scene_tree.h"
#include "orv/ui/gui.h"
#include "orv/value.h"

namespace orv {

// --- value helpers ----------------------------------------------------------

bool value_to_color(const Value& v, glm::vec4& out) {
    if (v.is_string()) {
        auto c = Color::parse(v.get<std::string>());
        if (!c) return false;
        out = *c;
        return true;
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        glm::vec4 c{1.0f};
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) return false;
            c[static_cast<int>(i)] = v[i].get<float>();
        }
        out = c;
        return true;
    }
    return false;
}

Value color_value(glm::vec4 c) { return Color::to_hex(c, c.a < 1.0f); }

namespace {

// The nearest node of class T from `from` up, or nullptr when a canvas layer
// or the top comes first; `layer` gets the layer that ended the search
// (nullptr when T was found or there is none).
template <class T>
const T* nearest_before_layer(const Node* from, const CanvasLayer*& layer) {
    layer = nullptr;
    for (const Node* n = from; n; n = n->parent()) {
        if (auto* found = dynamic_cast<const T*>(n)) return found;
        if ((layer = dynamic_cast<const CanvasLayer*>(n))) return nullptr;
    }
    return nullptr;
}

}  // namespace

// --- CanvasItem ---------------------------------------------------------------

const CanvasItem* CanvasItem::canvas_parent() const {
    if (!canvas_parent_found_.renew(tree())) return canvas_parent_;
    const CanvasItem* found = nearest_before_layer<CanvasItem>(parent(), canvas_layer_);
    canvas_parent_ = found;
    return found;
}

bool CanvasItem::is_visible_in_tree() const {
    for (const CanvasItem* c = this;;) {
        if (!c->visible_) return false;
        const CanvasItem* up = c->canvas_parent();
        if (!up) return c->canvas_layer_ ? c->canvas_layer_->visible() : true;
        c = up;
    }
}

glm::vec4 CanvasItem::global_modulate() const {
    glm::vec4 m{1.0f};
    for (const CanvasItem* c = this; c; c = c->canvas_parent()) m *= c->modulate_;
    return m;
}

const PropertyTable<Node>& CanvasItem::properties() const {
    using P = Props<CanvasItem>;
    static const PropertyTable<Node> table(
        &Base::properties(),
        {
            P::field("visible", &CanvasItem::visible_),
            P::color("modulate", &CanvasItem::modulate_),
            P::make(
                "material",
                [](const CanvasItem& c) { return c.material_ ? c.material_->path() : std::string(); },
                [](CanvasItem& c, const Value& v) {
                    std::string path;
                    if (!value_to_string(v, path)) return false;
                    c.material_ = path.empty() ? nullptr : load_material(path);  // a missing one is logged
                    return true;
                }),
        });
    return table;
}

// --- Control -----------------------------------------------------------------

const Control* Control::layout_parent() const {
    if (!layout_parent_found_.renew(tree())) return layout_parent_;
    // A plain Node (or a 3D node) between controls does not change the frame.
    const Control* found = nearest_before_layer<Control>(parent(), layout_layer_);
    layout_parent_ = found;
    return found;
}

glm::vec2 Control::parent_size() const {
    const Control* c = layout_parent();
    return c ? c->size() : glm::vec2{kDesignWidth, kDesignHeight};
}

// Each of these asks the parent for its size once: asking twice (directly and
// through position()) would double the work at every level of nesting.
glm::vec2 Control::position() const { return position_in(parent_size()); }

glm::vec2 Control::position_in(glm::vec2 ps) const {
    return {anchors_.x * ps.x + offsets_.x, anchors_.y * ps.y + offsets_.y};
}

glm::vec2 Control::size_in(glm::vec2 ps) const {
    glm::vec2 s{anchors_.z * ps.x + offsets_.z, anchors_.w * ps.y + offsets_.w};
    s -= position_in(ps);
    return glm::max(s, min_size_);
}

namespace {
// Grows whenever any control's anchors, offsets or minimum size change.
uint64_t g_geometry_epoch = 1;
}  // namespace

void Control::set_geometry(glm::vec4 anchors, glm::vec4 offsets) {
    if (anchors == anchors_ && offsets == offsets_) return;  // a layout that changes nothing keeps the memos
    anchors_ = anchors;
    offsets_ = offsets;
    ++g_geometry_epoch;
}

void Control::set_min_size(glm::vec2 s) {
    if (s == min_size_) return;
    min_size_ = s;
    ++g_geometry_epoch;
}

glm::vec2 Control::size() const {
    const SceneTree* t = tree();
    if (t && t == size_memo_tree_ && size_memo_epoch_ == g_geometry_epoch &&
        size_memo_version_ == t->structure_version())
        return size_memo_;
    const glm::vec2 s = size_in(parent_size());
    if (t) {
        size_memo_ = s;
        size_memo_epoch_ = g_geometry_epoch;
        size_memo_version_ = t->structure_version();
        size_memo_tree_ = t;
    }
    return s;
}

void Control::set_position(glm::vec2 p) {
    const glm::vec2 ps = parent_size();
    const glm::vec2 s = size_in(ps);
    set_geometry(anchors_, {p.x - anchors_.x * ps.x, p.y - anchors_.y * ps.y, p.x + s.x - anchors_.z * ps.x,
                            p.y + s.y - anchors_.w * ps.y});
}

void Control::set_size(glm::vec2 s) {
    const glm::vec2 ps = parent_size();
    const glm::vec2 p = position_in(ps);
    set_geometry(anchors_,
                 {offsets_.x, offsets_.y, p.x + s.x - anchors_.z * ps.x, p.y + s.y - anchors_.w * ps.y});
}

void Control::set_full_rect() { set_geometry({0, 0, 1, 1}, {0, 0, 0, 0}); }

// The positions of the controls above, up to a canvas layer (whose offset
// counts too), added from the nearest up. Each control's next one up is its
// kept layout parent, so the walk makes no cast while the tree keeps its shape.
glm::vec2 Control::global_position() const {
    glm::vec2 p = position();
    for (const Control* c = this;;) {
        const Control* up = c->layout_parent();
        if (!up) {
            if (c->layout_layer_) p += c->layout_layer_->offset();
            break;
        }
        p += up->position();
        c = up;
    }
    return p;
}

bool Control::has_focus() const {
    Gui* gui = Gui::of(tree());
    return gui && gui->focused() == this;
}

void Control::grab_focus() {
    if (Gui* gui = Gui::of(tree())) gui->set_focus(this);
}

void Control::release_focus() {
    Gui* gui = Gui::of(tree());
    if (gui && gui->focused() == this) gui->set_focus(nullptr);
}

void Control::_exit_tree() {
    // Leaving the tree drops the focus without calling back into a dying control.
    if (Gui* gui = Gui::of(tree()); gui && gui->focused() == this) gui->set_focus(nullptr);
}

const PropertyTable<Node>& Control::properties() const {
    using P = Props<Control>;
    static const PropertyTable<Node> table(
        &Base::properties(),
        {
            P::accessor("position", &Control::position, &Control::set_position),
            P::accessor("size", &Control::size, &Control::set_size),
            P::accessor("anchors", &Control::anchors_, &Control::set_anchors),
            P::accessor("offsets", &Control::offsets_, &Control::set_offsets),
            // Setting it true stretches the control over its parent; it reads
            // true while the control still does.
            P::make(
                "full_rect",
                [](const Control& c) {
                    return c.anchors_ == glm::vec4(0, 0, 1, 1) && c.offsets_ == glm::vec4(0.0f);
                },
                [](Control& c, const Value& v) {
                    bool b;
                    if (!value_to_bool(v, b)) return false;
                    if (b) c.set_full_rect();
                    return true;
                }),
            P::field("min_size", &Control::min_size_),
            P::field("expand_h", &Control::expand_h),
            P::field("expand_v", &Control::expand_v),
            P::field("stretch_ratio", &Control::stretch_ratio),
            P::field("clip_contents", &Control::clip_contents_),
            P::choice(
                "mouse_filter", &Control::mouse_filter_,
                {{"stop", MouseFilter::Stop}, {"pass", MouseFilter::Pass}, {"ignore", MouseFilter::Ignore}}),
            P::choice("focus_mode", &Control::focus_mode_,
                      {{"none", FocusMode::None}, {"click", FocusMode::Click}, {"all", FocusMode::All}}),
            P::field("focus_sink", &Control::focus_sink_),
            P::field("default_focus", &Control::default_focus_),
            P::field("cancel_button", &Control::cancel_button_),
        });
    return table;
}

// --- CanvasLayer ---------------------------------------------------------------

const PropertyTable<Node>& CanvasLayer::properties() const {
    using P = Props<CanvasLayer>;
    static const PropertyTable<Node> table(&Base::properties(),
                                           {
                                               P::field("layer", &CanvasLayer::layer_),
                                               P::field("visible", &CanvasLayer::visible_),
                                               P::field("offset", &CanvasLayer::offset_),
                                           });
    return table;
}

}  // namespace orv
