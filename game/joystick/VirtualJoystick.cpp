/*
 * Turns touches on an on-screen stick into control of the player's plane. _input() gives one
 * finger to the ring and one to the label; follow() turns the ring finger's offset into output_,
 * and _physics_process() lets fly() act on it. In the air fly() sets the plane's rotation itself,
 * on the ground it works through input actions, and held_ remembers which of them are pressed
 * until release_held() lets go. record_layout() stores the unscaled layout once, and resize()
 * derives sizes, zones and home positions from it.
 */
#include "game/joystick/VirtualJoystick.h"

#include <cmath>
#include <string>

#include "game/data/game_manager.h"
#include "game/gplay/cameras/orbit.h"
#include "game/gplay/scene/Scn_Scene.h"
#include "game/node_helpers.h"
#include "game/plane/parts/FS.h"
#include "game/text/scroll_fit.h"
#include "orv/animation/curve.h"
#include "orv/content.h"
#include "orv/input.h"
#include "orv/input_event.h"
#include "orv/log.h"
#include "orv/os.h"
#include "orv/properties.h"
#include "orv/resource.h"
#include "orv/scene_tree.h"
#include "orv/translation.h"
#include "orv/ui/gui.h"
#include "orv/value.h"

namespace orvanta {

namespace {

constexpr const char* kCurveFolder = "Scripts/Data/";
constexpr const char* kCaptionKey = "K_STK_MOVE";

}  // namespace

VirtualJoystick::VirtualJoystick() = default;

VirtualJoystick::~VirtualJoystick() {
    // resized_slot_ is -1 once _exit_tree() has disconnected, so the slot is given back only once.
    // Left connected, the signal would call resize() on a destroyed object.
    if (resized_slot_ >= 0) orv::os().window_resized.disconnect(resized_slot_);
}

// --- set-up ----------------------------------------------------------------------------------

void VirtualJoystick::_ready() {
    Base::_ready();
    base_ = handle_to<orv::Control>(get_node("Base"));
    tip_ = handle_to<orv::Control>(get_node("Base/Tip"));
    label_ = handle_to<orv::Control>(get_node("Label"));
    if (!base_.valid() || !tip_.valid()) orv::log_info("thumb stick: no Base or Base/Tip; it shows nothing");
    if (tip_.valid()) tip_colour_ = tip_->modulate();
    // Touches reach the stick in _input; the GUI must look through it to
    // the controls underneath for the touches it leaves alone.
    set_mouse_filter(orv::MouseFilter::Ignore);
    // Must come before set_visivel() and resize(): the first may call reset(), which moves ring
    // and tip to homes not yet filled in, and the second overwrites positions and sizes with
    // scaled ones. resize() then places both from the recorded layout.
    record_layout();
    if (label_.valid()) set_text(label_.get(), orv::tr(kCaptionKey));
    find_scene();
    set_visivel();
    int w = 0, h = 0;
    orv::os().window_size(w, h);
    resize(w, h);
    resized_slot_ = orv::os().window_resized.connect(this, &VirtualJoystick::resize);
}

void VirtualJoystick::_exit_tree() {
    // Without this, an action the stick pressed on the ground would stay pressed after the stick
    // is gone.
    release_held();
    if (resized_slot_ >= 0) orv::os().window_resized.disconnect(resized_slot_);
    resized_slot_ = -1;
    Base::_exit_tree();
}

void VirtualJoystick::find_scene() {
    if (!tree()) return;
    // The flight scene root: this node's ancestor right under the tree's
    // root (also while that scene is still setting itself up).
    orv::Node* scene = nullptr;
    for (orv::Node* a = this; a && !scene; a = a->parent())
        if (a->parent() == tree()->root()) scene = a;
    if (!scene) scene = tree()->current_scene();
    scene_ = handle_to<Scn_Scene>(scene);
}

void VirtualJoystick::record_layout() {
    own_size_ = size();
    // The bottom left corner stays fixed under scaling. At position (20, 500) with size 200 x 200
    // it is (20, 700); a factor of 1.5 then gives a size of 300 x 300 and a position of (20, 400).
    corner_ = position() + glm::vec2(0.0f, own_size_.y);
    parts_.clear();
    // Every control below the stick, each in its parent's units.
    std::vector<orv::Node*> open{this};
    // Visits the descendants with a stack; a node that is no Control is not recorded, but its
    // children are still visited.
    while (!open.empty()) {
        orv::Node* n = open.back();
        open.pop_back();
        for (const auto& c : n->children()) {
            if (auto* ctl = dynamic_cast<orv::Control*>(c.get())) {
                ctl->set_mouse_filter(orv::MouseFilter::Ignore);
                parts_.push_back({ctl->handle_as<orv::Control>(), ctl->position(), ctl->size()});
            }
            open.push_back(c.get());
        }
    }
    laid_out_ = true;
}

// --- size ------------------------------------------------------------------------------------

float VirtualJoystick::scale_for(int w, int h) const {
    return stick::size_factor(static_cast<float>(w), static_cast<float>(h));
}

stick::Zones VirtualJoystick::zones_at(float factor) const {
    // Starts from the configured sizes and not from zones_, so repeated resizes do not multiply
    // the factor.
    return stick::scaled_zones(deadzone_size_, clampzone_size_, factor);
}

void VirtualJoystick::resize(int w, int h) {
    factor_ = scale_for(w, h);
    zones_ = zones_at(factor_);
    if (laid_out_) {
        const glm::vec2 s = own_size_ * factor_;
        set_size(s);
        set_position({corner_.x, corner_.y - s.y});
        // Positions are relative to each part's parent, so one factor on position and size scales
        // the whole, whatever the order of parts_.
        for (const LaidOut& p : parts_) {
            if (orv::Control* c = p.node.get()) {
                c->set_position(p.pos * factor_);
                c->set_size(p.size * factor_);
            }
        }
    }
    // Read after the parts are placed, since reset() sends ring and tip back to these homes in
    // scaled units.
    if (orv::Control* b = base_.get()) {
        base_radius_ = b->size().x / 2.0f;
        base_home_ = b->position();
    }
    if (orv::Control* t = tip_.get()) tip_home_ = t->position();
}

void VirtualJoystick::_process(double delta) {
    Base::_process(delta);
    if (window_.changed()) resize(static_cast<int>(window_.width()), static_cast<int>(window_.height()));
}

// --- visibility ------------------------------------------------------------------------------

void VirtualJoystick::set_visivel() {
    const GameManager* g = gm(this);
    const Scn_Scene* s = scene_.get();
    const bool shown = stick::stick_shown(is_mobile(this), g && g->umobCTRL, s && s->usingVStick);
    set_visible(shown);
    if (!shown) {
        // A finger still down is forgotten here and output_ goes to zero, so a hidden stick does
        // not go on steering.
        reset();
        label_finger_ = -1;
        // Another control way took over: nothing the stick pressed on the
        // ground may stay held for it.
        release_held();
    }
}

// --- touches ---------------------------------------------------------------------------------

glm::vec2 VirtualJoystick::base_centre() const {
    const orv::Control* b = base_.get();
    return b ? b->global_position() + b->size() * 0.5f : global_position() + size() * 0.5f;
}

bool VirtualJoystick::on_stick(glm::vec2 p) const { return global_rect().contains(p); }

namespace {

// The canvas layer number a node draws on (0 outside any layer).
int layer_of(const orv::Node* n) {
    for (; n; n = n->parent())
        if (const auto* l = dynamic_cast<const orv::CanvasLayer*>(n)) return l->layer();
    return 0;
}

// True when `a` comes after `b` in the tree's depth-first order (drawn later
// on the same layer). Neither is the other's ancestor.
bool later_in_tree(const orv::Node* a, const orv::Node* b) {
    std::vector<const orv::Node*> pa, pb;
    for (const orv::Node* n = a; n; n = n->parent()) pa.push_back(n);
    for (const orv::Node* n = b; n; n = n->parent()) pb.push_back(n);
    // The chains run from node to root, so reading them backwards starts at the root and stops
    // where the two part. The nodes at that fork are siblings, and their index decides.
    auto ia = pa.rbegin(), ib = pb.rbegin();
    while (ia != pa.rend() && ib != pb.rend() && *ia == *ib) ++ia, ++ib;
    if (ia == pa.rend() || ib == pb.rend()) return false;
    return (*ia)->index_in_parent() > (*ib)->index_in_parent();
}

}  // namespace

bool VirtualJoystick::covered_at(glm::vec2 p) const {
    const orv::Gui* gui = tree() ? orv::Gui::of(tree()) : nullptr;
    const orv::Control* hit = gui ? gui->control_at(p) : nullptr;
    // The stick ignores the mouse, so control_at() can find a control lying under it; the order
    // test below tells that from one on top. The stick's own parts and its ancestors do not count
    // as covers.
    if (!hit || hit == this || is_ancestor_of(hit) || hit->is_ancestor_of(this)) return false;
    const int mine = layer_of(this), theirs = layer_of(hit);
    return theirs > mine || (theirs == mine && later_in_tree(hit, this));
}

bool VirtualJoystick::on_label(glm::vec2 p) const {
    const orv::Control* l = label_.get();
    return l && l->is_visible_in_tree() && l->global_rect().contains(p);
}

void VirtualJoystick::_input(orv::InputEvent& e) {
    Base::_input(e);
    if (e.type != orv::InputEventType::Touch) return;
    // A hidden stick takes no touch: they belong to what the player sees.
    if (!hears_touches()) return;

    if (e.is_drag) {
        // The finger is followed by its number, wherever it goes, so sliding off the ring does not
        // let go of the stick.
        if (e.finger == touch_index_) {
            follow(e.position);
            e.handled = true;
        } else if (e.finger == label_finger_) {
            const glm::vec2 d = e.position - label_last_;
            label_last_ = e.position;
            // The corner moves along, or the next resize() would put the stick back where it was
            // before the drag.
            corner_ += d;
            set_position(position() + d);
            e.handled = true;
        }
        return;
    }
    if (!e.pressed) {
        if (e.finger == touch_index_) {
            reset();
            e.handled = true;
        } else if (e.finger == label_finger_) {
            label_finger_ = -1;
            e.handled = true;
        }
        return;
    }
    if (e.finger == touch_index_ || e.finger == label_finger_) return;
    // A shown control drawn over the stick (a panel's button on a higher
    // layer, the NAV keypad) keeps the touches that land on it.
    if (!touch_free_at(e.position)) return;
    // A second finger cannot take over a held stick. Dynamic mode accepts a touch anywhere on the
    // stick's rectangle, fixed mode only inside the ring; a touch refused here may still grab the
    // label below.
    if (touch_index_ < 0 && on_stick(e.position)) {
        const orv::Control* b = base_.get();
        if (mode == Mode::Dynamic || (b && stick::in_circle(e.position, base_centre(), ring_radius()))) {
            take(e);
            e.handled = true;
            return;
        }
    }
    if (label_finger_ < 0 && on_label(e.position)) {
        label_finger_ = e.finger;
        label_last_ = e.position;
        e.handled = true;
    }
}

void VirtualJoystick::take(const orv::InputEvent& e) {
    if (mode == Mode::Dynamic) {
        // The ring jumps so that its centre lies under the finger.
        if (orv::Control* b = base_.get()) b->set_position(e.position - b->size() * 0.5f - global_position());
    }
    touch_index_ = e.finger;
    if (orv::Control* t = tip_.get()) t->set_modulate(pressed_color);
    follow(e.position);
}

void VirtualJoystick::follow(glm::vec2 finger) {
    const glm::vec2 centre = base_centre();
    const stick::Knob k = stick::knob_at(finger - centre, zones_);
    if (orv::Control* t = tip_.get()) {
        const orv::Control* b = base_.get();
        const glm::vec2 origin = b ? b->global_position() : global_position();
        // The tip is a child of the ring, so the canvas point is made relative to the ring's
        // origin; half the tip's size centres it.
        t->set_position(centre + k.offset - t->size() * 0.5f - origin);
    }
    pressed_ = k.pressed;
    output_ = k.output;
}

// Puts the stick at rest after a lifted finger or on hiding. held_ is left alone here:
// set_visivel() and _exit_tree() call release_held() for that.
void VirtualJoystick::reset() {
    pressed_ = false;
    output_ = glm::vec2(0.0f);
    touch_index_ = -1;
    if (orv::Control* t = tip_.get()) {
        t->set_modulate(tip_colour_);
        t->set_position(tip_home_);
    }
    if (orv::Control* b = base_.get()) b->set_position(base_home_);
}

// --- flight ----------------------------------------------------------------------------------

bool VirtualJoystick::find_plane() {
    const Scn_Scene* s = scene_.get();
    orv::Node3D* world = s ? s->world_node() : nullptr;
    if (!world) return false;
    plane_ = handle_to<FS>(s->player_node());
    orbit_ = handle_to<orbit>(world->find_child("orbit"));
    return plane_.valid();
}

std::shared_ptr<const orv::Curve> VirtualJoystick::load_curve(const char* name) {
    const std::string path = std::string(kCurveFolder) + name;
    // Asking for the file first turns a missing curve into null and a log line; the null is then
    // passed on to the stick rules.
    if (!orv::content().resolve(path, orv::Curve::extensions())) {
        orv::log_info("thumb stick: no curve " + path + "; a straight line is used");
        return nullptr;
    }
    return orv::resources().load<orv::Curve>(path);
}

void VirtualJoystick::load_curves() {
    if (curves_loaded_) return;
    // Set before loading, so a missing curve is not searched for and logged again with the next
    // plane.
    curves_loaded_ = true;
    bank_curve_ = load_curve("bnkAccel_RollTHUMB");
    pitch_curve_ = load_curve("pitchAccelCurve");
    span_curve_ = load_curve("wingSpanRollCurve");
}

void VirtualJoystick::read_wing_data() {
    load_curves();
    const FS* p = plane_.get();
    wingSpan = p ? p->wingSpan : 0.0;
    rates_ = stick::follow_rates(wingSpan, span_curve_.get());
    wing_read_ = true;
}

void VirtualJoystick::_physics_process(double delta) {
    Base::_physics_process(delta);
    const GameManager* g = gm(this);
    if (!g || !g->mobile) return;
    if (!scene_.valid()) find_scene();
    const Scn_Scene* s = scene_.get();
    if (!s) return;
    // Until the world's player exists, look for it; read its wings on the
    // next tick, once; from then on fly it.
    if (!plane_.valid()) {
        // Cleared while there is no plane, so the next one has its own wingspan and rates read.
        wing_read_ = false;
        find_plane();
        return;
    }
    if (!wing_read_) read_wing_data();
    // The plane and its wing data are kept ready even while the stick is not in use or
    // CoPilot_Mode is on; only the steering stops here.
    if (!s->usingVStick || g->CoPilot_Mode) return;
    fly(delta);
}

void VirtualJoystick::fly(double delta) {
    const GameManager* g = gm(this);
    FS* p = plane_.get();
    if (!g || !p) return;
    const stick::PilotInputs in = stick::pilot_inputs(output_);
    pitchAccel = in.pitch;
    rollAccel = in.roll;
    // A stick off centre ends the orbit's drag, so the two do not run together.
    if (output_ != glm::vec2(0.0f))
        if (orbit* o = orbit_.get()) o->dragging = false;
    if (!p->grounded) {
        // During arrivePause the attitude stays as it is, but the air steps are still applied.
        if (!g->arrivePause) {
            const glm::vec3 r = p->rotation_degrees();
            const stick::Attitude next = stick::air_attitude(
                {r.x, r.y, r.z}, stick::attitude_targets(in, bank_curve_.get()), rates_, wingSpan, delta);
            p->set_rotation_degrees({static_cast<float>(next.pitch), static_cast<float>(next.heading),
                                     static_cast<float>(next.bank)});
        }
        apply(stick::air_steps());
        return;
    }
    // The curve is sampled by the size of the input while the sign stays in `in`, so 0.5 and -0.5
    // get the same strength.
    const double strength = stick::sample_or_line(pitch_curve_.get(), std::fabs(in.pitch));
    apply(stick::ground_steps(in, strength));
}

void VirtualJoystick::apply(std::span<const stick::ActionStep> steps) {
    orv::Input* in = input();
    if (!in) return;
    for (const stick::ActionStep& s : steps) {
        // Records the stick's last order for the action, so release_held() lets go of just what
        // the stick itself pressed.
        held_[static_cast<size_t>(s.action)] = s.press;
        if (s.press)
            in->action_press(stick::action_name(s.action), s.strength);
        else
            in->action_release(stick::action_name(s.action));
    }
}

void VirtualJoystick::release_held() {
    orv::Input* in = input();
    for (stick::Action a : stick::kActions) {
        bool& h = held_[static_cast<size_t>(a)];
        if (h && in) in->action_release(stick::action_name(a));
        h = false;
    }
}

// --- properties ------------------------------------------------------------------------------

const orv::PropertyTable<orv::Node>& VirtualJoystick::properties() const {
    using P = orv::Props<VirtualJoystick>;
    // A zone size outside its range is refused.
    const auto zone = [](float VirtualJoystick::*member, float top) {
        return [member, top](VirtualJoystick& j, const orv::Value& v) {
            float x = 0.0f;
            // The negated range also refuses NaN. zones_ is then worked out again with the present
            // factor, or the new size would wait for the next resize().
            if (!orv::value_to_float(v, x) || !(x >= 0.0f && x <= top)) return false;
            j.*member = x;
            j.zones_ = j.zones_at(j.factor_);
            return true;
        };
    };
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(),
        {
            P::color("pressed_color", &VirtualJoystick::pressed_color),
            P::make(
                "deadzone_size", [](const VirtualJoystick& j) { return j.deadzone_size_; },
                zone(&VirtualJoystick::deadzone_size_, kMaxDeadzone)),
            P::make(
                "clampzone_size", [](const VirtualJoystick& j) { return j.clampzone_size_; },
                zone(&VirtualJoystick::clampzone_size_, kMaxClampzone)),
            P::choice("mode", &VirtualJoystick::mode, {{"FIXED", Mode::Fixed}, {"DYNAMIC", Mode::Dynamic}}),
            P::read_only("pressed", [](const VirtualJoystick& j) { return j.pressed_; }),
            P::read_only("output", [](const VirtualJoystick& j) { return orv::vec2_value(j.output_); }),
            P::read_only("touch_index", [](const VirtualJoystick& j) { return j.touch_index_; }),
            P::read_only("scale_factor", [](const VirtualJoystick& j) { return j.factor_; }),
            P::read_only("deadzone", [](const VirtualJoystick& j) { return j.zones_.dead; }),
            P::read_only("clampzone", [](const VirtualJoystick& j) { return j.zones_.clamp; }),
            P::read_only("pitchAccel", [](const VirtualJoystick& j) { return j.pitchAccel; }),
            P::read_only("rollAccel", [](const VirtualJoystick& j) { return j.rollAccel; }),
            P::read_only("wingSpan", [](const VirtualJoystick& j) { return j.wingSpan; }),
        });
    return table;
}

}  // namespace orvanta
