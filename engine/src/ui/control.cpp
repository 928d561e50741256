#include "orv/ui/control.h"

#include "orv/render/color.h"
#include "orv/scene_tree.h"
#include "orv/ui/gui.h"
#include "orv/value.h"

namespace orv {

// --- value helpers ----------------------------------------------------------

bool value_to_vec2(const Value& v, glm::vec2& out) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>()};
    return true;
}

bool value_to_vec4(const Value& v, glm::vec4& out) {
    if (!v.is_array() || v.size() != 4) return false;
    for (int i = 0; i < 4; ++i)
        if (!v[i].is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
    return true;
}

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

Value vec2_value(glm::vec2 v) { return Value::array({v.x, v.y}); }
Value color_value(glm::vec4 c) { return Color::to_hex(c, c.a < 1.0f); }

// --- CanvasItem ---------------------------------------------------------------

bool CanvasItem::is_visible_in_tree() const {
    for (const Node* n = this; n; n = n->parent()) {
        if (auto* ci = dynamic_cast<const CanvasItem*>(n)) {
            if (!ci->visible_) return false;
        } else if (auto* layer = dynamic_cast<const CanvasLayer*>(n)) {
            return layer->visible();
        }
    }
    return true;
}

glm::vec4 CanvasItem::global_modulate() const {
    glm::vec4 m{1.0f};
    for (const Node* n = this; n; n = n->parent()) {
        if (auto* ci = dynamic_cast<const CanvasItem*>(n))
            m *= ci->modulate_;
        else if (dynamic_cast<const CanvasLayer*>(n))
            break;
    }
    return m;
}

bool CanvasItem::set_property(std::string_view name, const Value& value) {
    if (name == "visible") return value_to_bool(value, visible_);
    if (name == "modulate") return value_to_color(value, modulate_);
    if (name == "material") {
        std::string path;
        if (!value_to_string(value, path)) return false;
        material_ = path.empty() ? nullptr : load_material(path);  // a missing one is logged
        return true;
    }
    return Base::set_property(name, value);
}

Value CanvasItem::get_property(std::string_view name) const {
    if (name == "visible") return visible_;
    if (name == "modulate") return color_value(modulate_);
    if (name == "material") return material_ ? material_->path() : std::string();
    return Base::get_property(name);
}

// --- Control -----------------------------------------------------------------

const Control* Control::layout_parent() const {
    const SceneTree* t = tree();
    if (t && t == layout_parent_tree_ && t->structure_version() == layout_parent_version_)
        return layout_parent_;
    const Control* found = nullptr;
    for (const Node* n = parent(); n; n = n->parent()) {
        if (auto* c = dynamic_cast<const Control*>(n)) {
            found = c;
            break;
        }
        if (dynamic_cast<const CanvasLayer*>(n)) break;
        // A plain Node (or a 3D node) between controls does not change the frame.
    }
    layout_parent_ = found;
    layout_parent_tree_ = t;
    layout_parent_version_ = t ? t->structure_version() : 0;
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

glm::vec2 Control::global_position() const {
    glm::vec2 p = position();
    for (const Node* n = parent(); n; n = n->parent()) {
        if (auto* c = dynamic_cast<const Control*>(n)) {
            p += c->position();
        } else if (auto* layer = dynamic_cast<const CanvasLayer*>(n)) {
            p += layer->offset();
            break;
        }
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

bool Control::set_property(std::string_view name, const Value& value) {
    glm::vec2 v2;
    glm::vec4 v4;
    if (name == "position") {
        if (!value_to_vec2(value, v2)) return false;
        set_position(v2);
        return true;
    }
    if (name == "size") {
        if (!value_to_vec2(value, v2)) return false;
        set_size(v2);
        return true;
    }
    if (name == "anchors") {
        if (!value_to_vec4(value, v4)) return false;
        set_anchors(v4);
        return true;
    }
    if (name == "offsets") {
        if (!value_to_vec4(value, v4)) return false;
        set_offsets(v4);
        return true;
    }
    if (name == "full_rect") {
        bool b;
        if (!value_to_bool(value, b)) return false;
        if (b) set_full_rect();
        return true;
    }
    if (name == "min_size") return value_to_vec2(value, min_size_);
    if (name == "expand_h") return value_to_bool(value, expand_h);
    if (name == "expand_v") return value_to_bool(value, expand_v);
    if (name == "stretch_ratio") return value_to_float(value, stretch_ratio);
    if (name == "clip_contents") return value_to_bool(value, clip_contents_);
    if (name == "mouse_filter") {
        std::string s;
        if (!value_to_string(value, s)) return false;
        if (s == "stop")
            mouse_filter_ = MouseFilter::Stop;
        else if (s == "pass")
            mouse_filter_ = MouseFilter::Pass;
        else if (s == "ignore")
            mouse_filter_ = MouseFilter::Ignore;
        else
            return false;
        return true;
    }
    if (name == "focus_mode") {
        std::string s;
        if (!value_to_string(value, s)) return false;
        if (s == "none")
            focus_mode_ = FocusMode::None;
        else if (s == "click")
            focus_mode_ = FocusMode::Click;
        else if (s == "all")
            focus_mode_ = FocusMode::All;
        else
            return false;
        return true;
    }
    if (name == "focus_sink") return value_to_bool(value, focus_sink_);
    if (name == "default_focus") return value_to_bool(value, default_focus_);
    if (name == "cancel_button") return value_to_bool(value, cancel_button_);
    return Base::set_property(name, value);
}

Value Control::get_property(std::string_view name) const {
    if (name == "position") return vec2_value(position());
    if (name == "size") return vec2_value(size());
    if (name == "anchors") return Value::array({anchors_.x, anchors_.y, anchors_.z, anchors_.w});
    if (name == "offsets") return Value::array({offsets_.x, offsets_.y, offsets_.z, offsets_.w});
    if (name == "min_size") return vec2_value(min_size_);
    if (name == "clip_contents") return clip_contents_;
    if (name == "mouse_filter")
        return mouse_filter_ == MouseFilter::Stop   ? "stop"
               : mouse_filter_ == MouseFilter::Pass ? "pass"
                                                    : "ignore";
    if (name == "focus_mode")
        return focus_mode_ == FocusMode::None ? "none" : focus_mode_ == FocusMode::Click ? "click" : "all";
    if (name == "focus_sink") return focus_sink_;
    if (name == "default_focus") return default_focus_;
    if (name == "cancel_button") return cancel_button_;
    return Base::get_property(name);
}

// --- CanvasLayer ---------------------------------------------------------------

bool CanvasLayer::set_property(std::string_view name, const Value& value) {
    if (name == "layer") return value_to_int(value, layer_);
    if (name == "visible") return value_to_bool(value, visible_);
    if (name == "offset") return value_to_vec2(value, offset_);
    return Base::set_property(name, value);
}

Value CanvasLayer::get_property(std::string_view name) const {
    if (name == "layer") return layer_;
    if (name == "visible") return visible_;
    if (name == "offset") return vec2_value(offset_);
    return Base::get_property(name);
}

}  // namespace orv
