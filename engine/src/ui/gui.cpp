#include "orv/ui/gui.h"

#include <algorithm>

#include "orv/class_db.h"
#include "orv/input.h"
#include "orv/render/draw_list.h"
#include "orv/scene_tree.h"
#include "orv/ui/containers.h"
#include "orv/ui/controls.h"
#include "orv/ui/node2d.h"
#include "orv/ui/option_button.h"
#include "orv/ui/range.h"
#include "orv/ui/text_edit.h"

namespace orv {

namespace {

// One drawing layer: the canvas items to draw, in order.
struct Layer {
    int number = 0;
    glm::vec2 offset{0.0f};
    std::vector<Node*> tops;  // first canvas items of each branch of this layer
};

// Splits the tree into layers: canvas items outside any CanvasLayer are layer
// 0; each CanvasLayer starts a layer of its own. Layers are indexes because
// the vector grows while we walk.
void collect_layers(Node* n, size_t current, std::vector<Layer>& layers, bool under_item) {
    const bool inside_item = under_item || dynamic_cast<CanvasItem*>(n) != nullptr;
    for (const auto& c : n->children()) {
        Node* child = c.get();
        if (auto* cl = dynamic_cast<CanvasLayer*>(child)) {
            if (!cl->visible()) continue;
            layers.push_back(Layer{cl->layer(), cl->offset(), {}});
            collect_layers(child, layers.size() - 1, layers, false);
            continue;
        }
        // The top item of a branch draws the whole branch; deeper items are
        // only searched for canvas layers of their own.
        if (!inside_item && dynamic_cast<CanvasItem*>(child)) layers[current].tops.push_back(child);
        collect_layers(child, current, layers, inside_item);
    }
}

std::vector<Layer> layers_of(Node* root) {
    std::vector<Layer> layers(1);
    collect_layers(root, 0, layers, false);
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Layer& a, const Layer& b) { return a.number < b.number; });
    return layers;
}

// The current 2D camera of a layer's branches, if any.
const Camera2D* layer_camera(const std::vector<Node*>& tops) {
    std::vector<Node*> stack(tops.rbegin(), tops.rend());
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (auto* cam = dynamic_cast<Camera2D*>(n); cam && cam->current) return cam;
        for (const auto& c : n->children())
            if (!dynamic_cast<CanvasLayer*>(c.get())) stack.push_back(c.get());
    }
    return nullptr;
}

void draw_branch(Node* n, DrawList& list, const Camera2D* camera) {
    auto* ci = dynamic_cast<CanvasItem*>(n);
    if (ci && !ci->visible()) return;
    if (dynamic_cast<CanvasLayer*>(n)) return;  // drawn as its own layer
    auto* ctl = dynamic_cast<Control*>(n);
    // The camera moves the 2D scene: it applies from the top Node2D of a branch down.
    auto* n2d = dynamic_cast<Node2D*>(n);
    const bool top_2d =
        n2d && camera && !dynamic_cast<Node2D*>(n->parent()) && !dynamic_cast<Control*>(n->parent());
    if (top_2d) list.push_transform(camera->view_transform());
    if (ci) ci->draw(list);
    bool clip = ctl && ctl->clip_contents();
    if (clip) list.push_clip(ctl->global_rect());
    for (const auto& c : n->children()) draw_branch(c.get(), list, camera);
    if (clip) list.pop_clip();
    if (ci) ci->draw_over(list);
    if (top_2d) list.pop_transform();
}

// Controls of a branch in drawing order, with the clip in force over each.
void collect_controls(Node* n, std::vector<std::pair<Control*, Rect>>& out, Rect clip, bool clipped) {
    auto* ci = dynamic_cast<CanvasItem*>(n);
    if (ci && !ci->visible()) return;
    if (dynamic_cast<CanvasLayer*>(n)) return;
    auto* ctl = dynamic_cast<Control*>(n);
    if (ctl) out.emplace_back(ctl, clipped ? clip : Rect(-1e9f, -1e9f, 2e9f, 2e9f));
    if (ctl && ctl->clip_contents()) {
        clip = clipped ? clip.intersection(ctl->global_rect()) : ctl->global_rect();
        clipped = true;
    }
    for (const auto& c : n->children()) collect_controls(c.get(), out, clip, clipped);
}

bool is_pointer(const InputEvent& e) {
    return e.type == InputEventType::MouseButton || e.type == InputEventType::MouseMotion ||
           e.type == InputEventType::Touch;
}

}  // namespace

Gui::Gui(SceneTree& tree) : tree_(tree) {}

Gui::~Gui() {
    if (tree_.gui() == this) tree_.set_gui(nullptr);
}

void Gui::attach() { tree_.set_gui(this); }

Gui* Gui::of(const SceneTree* tree) { return tree ? tree->gui() : nullptr; }

void Gui::set_focus(Control* c) {
    Control* old = focus_.get();
    if (old == c) return;
    focus_ = c ? c->handle_as<Control>() : Handle<Control>();
    if (old && old->is_inside_tree()) old->focus_exited.emit();
    if (c) c->focus_entered.emit();
}

Control* Gui::control_at(glm::vec2 p) const {
    auto layers = layers_of(tree_.root());
    for (auto lit = layers.rbegin(); lit != layers.rend(); ++lit) {
        std::vector<std::pair<Control*, Rect>> controls;
        for (Node* top : lit->tops) collect_controls(top, controls, Rect(), false);
        for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
            Control* c = it->first;
            if (c->mouse_filter() == MouseFilter::Ignore) continue;
            if (!c->can_process()) continue;
            if (c->global_rect().contains(p) && it->second.contains(p)) return c;
        }
    }
    return nullptr;
}

std::vector<Control*> Gui::focus_chain() const {
    std::vector<Control*> out;
    auto layers = layers_of(tree_.root());
    for (const auto& layer : layers) {
        std::vector<std::pair<Control*, Rect>> controls;
        for (Node* top : layer.tops) collect_controls(top, controls, Rect(), false);
        for (auto& [c, clip] : controls) {
            if (c->focus_mode() != FocusMode::All || !c->can_process()) continue;
            if (auto* b = dynamic_cast<Button*>(c); b && b->disabled()) continue;
            out.push_back(c);
        }
    }
    return out;
}

void Gui::move_focus(int step) {
    auto chain = focus_chain();
    if (chain.empty()) return;
    auto it = std::find(chain.begin(), chain.end(), focus_.get());
    int idx = it == chain.end() ? (step > 0 ? -1 : 0) : static_cast<int>(it - chain.begin());
    int n = static_cast<int>(chain.size());
    set_focus(chain[static_cast<size_t>(((idx + step) % n + n) % n)]);
}

Control* Gui::default_focus_control() const {
    auto chain = focus_chain();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if ((*it)->is_default_focus()) return *it;
    return chain.empty() ? nullptr : chain.front();
}

bool Gui::focus_default() {
    Control* f = focus_.get();
    if (f && f->is_inside_tree() && f->is_visible_in_tree() && (f->is_focus_sink() || !f->wants_keyboard()))
        return false;
    Control* d = default_focus_control();
    if (!d || d == f) return false;
    set_focus(d);
    return true;
}

bool Gui::press_cancel_button() {
    auto chain = focus_chain();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!(*it)->is_cancel_button()) continue;
        auto* b = dynamic_cast<Button*>(*it);
        if (!b) continue;
        b->click();
        return true;
    }
    return false;
}

Control* Gui::touch_holder(int finger) const {
    auto it = finger_down_.find(finger);
    return it == finger_down_.end() ? nullptr : it->second.get();
}

void Gui::hover(Control* target) {
    Control* old = hover_.get();
    if (old == target) return;
    hover_ = target ? target->handle_as<Control>() : Handle<Control>();
    if (auto* b = dynamic_cast<Button*>(old)) b->hovered_ = false;
    if (old) old->mouse_exited.emit();
    if (auto* b = dynamic_cast<Button*>(target)) b->hovered_ = true;
    if (target) target->mouse_entered.emit();
}

void Gui::take_press_focus(Control* target) {
    // A click on a focusable control takes the focus, unless a focus sink
    // holds it (a mouse player's click must not start focus moves). A click
    // elsewhere keeps a pad player's focus, but a text field loses the keyboard.
    const bool sink_holds = focus_ && focus_->is_focus_sink() && focus_->is_visible_in_tree();
    if (target->focus_mode() != FocusMode::None) {
        if (!sink_holds) set_focus(target);
    } else if (focus_ && focus_->wants_keyboard()) {
        set_focus(nullptr);
    }
}

Control* Gui::deliver(Control* target, InputEvent& e) {
    for (Control* c = target; c && !e.handled;) {
        auto guard = c->handle_as<Control>();
        c->gui_input(e);
        if (!guard) break;
        if (e.handled) return c;
        // A wheel turn nobody took climbs on to the scroll area around it.
        const bool wheel = e.type == InputEventType::MouseButton && (e.button == 4 || e.button == 5);
        if (c->mouse_filter() == MouseFilter::Stop && !wheel) {
            e.handled = true;
            return c;
        }
        Node* p = c->parent();
        c = nullptr;
        for (; p; p = p->parent()) {
            if (auto* pc = dynamic_cast<Control*>(p)) {
                if (pc->mouse_filter() != MouseFilter::Ignore) c = pc;
                break;
            }
        }
    }
    return nullptr;
}

void Gui::handle_touch(InputEvent& e) {
    const int finger = e.finger;
    // The hover follows the fingers as it follows the mouse: a tap on a seat
    // shows its card as the mouse pointer over it does.
    hover(control_at(e.position));
    auto held_by_other = [&](const Control* c) {
        for (const auto& [f, h] : finger_down_)
            if (f != finger && h.get() == c) return true;
        return false;
    };
    if (e.is_drag) {
        // The holder follows its finger as a held mouse would; a finger that
        // pressed nothing here drags nothing.
        Control* holder = touch_holder(finger);
        if (!holder) return;
        InputEvent motion = e;
        motion.type = InputEventType::MouseMotion;
        motion.is_drag = false;
        holder->gui_input(motion);
        e.handled = true;
        return;
    }
    if (!e.pressed) {
        // The lift goes to whoever took the press, wherever the finger is now;
        // a control another finger still holds stays held.
        auto it = finger_down_.find(finger);
        if (it == finger_down_.end()) return;
        Control* holder = it->second.get();
        finger_down_.erase(it);
        if (!holder) return;
        if (!held_by_other(holder)) holder->gui_input(e);
        e.handled = true;
        return;
    }
    // A press. A finger pressed again without a lift between lets go first.
    if (auto it = finger_down_.find(finger); it != finger_down_.end()) {
        Control* old = it->second.get();
        finger_down_.erase(it);
        if (old && !held_by_other(old)) {
            InputEvent lift = e;
            lift.pressed = false;
            old->gui_input(lift);
        }
    }
    Control* target = control_at(e.position);  // again: the handlers above may have changed the screen
    if (!target) {
        if (focus_ && focus_->wants_keyboard()) set_focus(nullptr);
        return;
    }
    take_press_focus(target);
    target->gui_pressed.emit();
    if (held_by_other(target)) {
        // Already down under another finger: this one shares the hold.
        finger_down_[finger] = target->handle_as<Control>();
        e.handled = true;
        return;
    }
    auto guard = target->handle_as<Control>();
    Control* taker = deliver(target, e);
    if (Control* holder = taker ? taker : guard.get()) finger_down_[finger] = holder->handle_as<Control>();
}

void Gui::handle(InputEvent& e) {
    if (e.type == InputEventType::Touch) {
        handle_touch(e);
        return;
    }
    if (is_pointer(e)) {
        const bool press_like = e.type == InputEventType::MouseButton;
        Control* target = control_at(e.position);

        // Hover follows the pointer.
        if (e.type == InputEventType::MouseMotion || press_like) hover(target);

        // A release goes to whoever took the press, wherever the pointer is now.
        if (press_like && !e.pressed && e.button <= 1) {
            Control* down = mouse_down_.get();
            mouse_down_.reset();
            if (down) {
                down->gui_input(e);
                e.handled = true;
                return;
            }
        }
        if (press_like && e.pressed && target) {
            take_press_focus(target);
            mouse_down_ = target->handle_as<Control>();
            target->gui_pressed.emit();
        } else if (press_like && e.pressed && !target && focus_ && focus_->wants_keyboard()) {
            set_focus(nullptr);
        }

        // Deliver to the target, then to its parents while they let it pass.
        deliver(target, e);
        return;
    }

    Control* f = focus_.get();
    if (f && (!f->is_visible_in_tree() || !f->is_inside_tree())) {
        set_focus(nullptr);
        f = nullptr;
    }
    // A focus sink lets keys and pad buttons pass as if nothing had the focus.
    if (f && f->is_focus_sink()) return;
    if (f) {
        f->gui_input(e);
        if (e.handled) return;
        if (f->wants_keyboard() && (e.type == InputEventType::Key || e.type == InputEventType::TextInput)) {
            e.handled = true;  // typed keys do not fly the plane
            return;
        }
    }
    Input& in = tree_.input();
    if (!e.pressed) return;
    const bool next = in.event_is_action_pressed(e, "ui_focus_next");
    const bool prev = in.event_is_action_pressed(e, "ui_focus_prev");
    const bool forward =
        next || in.event_is_action_pressed(e, "ui_down") || in.event_is_action_pressed(e, "ui_right");
    const bool back =
        prev || in.event_is_action_pressed(e, "ui_up") || in.event_is_action_pressed(e, "ui_left");
    // The back button of whatever shows on top (a panel's before the screen's).
    if (!e.echo && !forward && !back && in.event_is_action_pressed(e, "ui_cancel") && press_cancel_button()) {
        e.handled = true;
        return;
    }
    if (!forward && !back) return;
    if (!f) {
        // Nothing has the focus (a keyboard player, or a pad that came
        // late): the first navigation press lands it on the screen's default
        // control and moves nothing. Mouse players who never press one never
        // see a focus. On the keyboard only Tab and Shift+Tab land it: the
        // arrow keys keep what the screens make of them while nothing is
        // focused (browsing the shop's planes, flying). A focus sink as the
        // default takes the focus and lets the key pass on, as it always does.
        if (e.echo || (e.type == InputEventType::Key && !next && !prev)) return;
        Control* d = default_focus_control();
        if (!d) return;
        set_focus(d);
        if (!d->is_focus_sink()) e.handled = true;
        return;
    }
    // Shift with the "next" key goes back, as players expect of Shift+Tab.
    const bool shifted = e.type == InputEventType::Key && (e.mods & kModShift) != 0;
    move_focus(next && shifted ? -1 : forward ? 1 : -1);
    e.handled = true;
}

void Gui::draw(DrawList& list) const {
    auto layers = layers_of(tree_.root());
    for (const auto& layer : layers) {
        const Camera2D* camera = layer_camera(layer.tops);
        for (Node* top : layer.tops) draw_branch(top, list, camera);
    }
}

void register_ui_classes() {
    auto& db = ClassDB::get();
    db.register_class<CanvasItem>();
    db.register_class<Control>();
    db.register_class<CanvasLayer>();
    db.register_class<Label>();
    db.register_class<RichTextLabel>();
    db.register_class<Button>();
    db.register_class<LineEdit>();
    db.register_class<Panel>();
    db.register_class<ColorRect>();
    db.register_class<TextureRect>();
    db.register_class<BoxContainer>();
    db.register_class<HBoxContainer>();
    db.register_class<VBoxContainer>();
    db.register_class<ScrollContainer>();
    db.register_class<Range>();
    db.register_class<ProgressBar>();
    db.register_class<HSlider>();
    db.register_class<OptionButton>();
    db.register_class<CheckBox>();
    db.register_class<Node2D>();
    db.register_class<Sprite2D>();
    db.register_class<Line2D>();
    db.register_class<Camera2D>();
    db.register_class<TextEdit>();
}

}  // namespace orv
