/*
 * Replaces the live stick's size, touch and flight hooks, so that the base class's finger handling
 * ends in this older steering. Set-up makes the readout and measures the ring before the base's
 * own set-up runs. Each call of fly then turns output_ into pilot inputs, publishes them, sends
 * the pitch as actions and picks one of three ways to roll from the grounded flag and the present
 * bank. The bank gap is shared between that choice and the scripts that read bnkDif.
 */
#include "game/joystick/virtual_joystickBKP.h"

#include <cmath>

#include "game/data/game_manager.h"
#include "game/gplay/cameras/orbit.h"
#include "game/joystick/rules/older_stick_rules.h"
#include "game/node_helpers.h"
#include "game/plane/parts/FS.h"
#include "orv/animation/curve.h"
#include "orv/input.h"
#include "orv/properties.h"
#include "orv/resource.h"
#include "orv/ui/controls.h"
#include "orv/value.h"

namespace orvanta {

namespace older = stick::older;

namespace {

constexpr const char* kReadoutFont = "Assets/Fonts/Pix20";
constexpr const char* kReadoutColour = "#ebdbb2";
constexpr const char* kReadoutBack = "#282828d0";

}  // namespace

// The clamp size must be set before zones_ is taken from it. Inside this constructor the virtual
// call reaches this class's zones_at, so zones_ starts with a clamp of 75 and the inherited dead
// size.
virtual_joystickBKP::virtual_joystickBKP() {
    clampzone_size_ = kDefaultClampzone;
    zones_ = zones_at(1.0f);
}

// --- set-up ----------------------------------------------------------------------------------

void virtual_joystickBKP::_ready() {
    // Made before the live stick records its layout, so that it scales and
    // moves with the rest.
    make_readout();
    // The ring as laid out: the stick is scaled only after this.
    if (const auto* b = get_node_as<orv::Control>("Base")) radius_ = b->size() * 0.5f;
    Base::_ready();
}

void virtual_joystickBKP::make_readout() {
    orv::Node* box = get_node("Label3");
    if (!box) {
        // Dressed as the handle label below it.
        auto* c = add<orv::Panel>("Label3");
        c->set_position({70.0f, -84.0f});
        c->set_size({260.0f, 36.0f});
        c->set_property("color", orv::Value(std::string(kReadoutBack)));
        box = c;
    }
    auto* label = dynamic_cast<orv::Label*>(box->get_node("Label2"));
    // The second lookup tells a missing Label2 from one of another type. Only a missing one is
    // made; a node of another type is left alone, and the label stays null.
    if (!label && !box->get_node("Label2")) {
        label = box->add<orv::Label>("Label2");
        label->set_size({260.0f, 36.0f});
        label->set_align(orv::HAlign::Center);
        label->set_property("font", orv::Value(std::string(kReadoutFont)));
        label->set_property("font_color", orv::Value(std::string(kReadoutColour)));
        label->set_property("valign", orv::Value(std::string("center")));
    }
    readout_ = handle_to<orv::Label>(label);
    if (label) label->set_text(older::readout(output_));
}

// --- size and touches ------------------------------------------------------------------------

float virtual_joystickBKP::scale_for(int w, int) const {
    return older::scale_for_width(static_cast<float>(w));
}

stick::Zones virtual_joystickBKP::zones_at(float) const { return {deadzone_size_, clampzone_size_}; }

glm::vec2 virtual_joystickBKP::base_centre() const {
    const orv::Control* b = base_.get();
    // Without a ring node the stick's own corner stands in for the ring's.
    return (b ? b->global_position() : global_position()) + radius_;
}

bool virtual_joystickBKP::on_stick(glm::vec2 p) const {
    const orv::Rect r = global_rect();
    return p.x >= r.left() && p.x <= r.right() && p.y >= r.top() && p.y <= r.bottom();
}

void virtual_joystickBKP::reset() {
    Base::reset();
    if (!use_input_actions) return;
    orv::Input* in = input();
    if (!in) return;
    // A name that the input map lacks is skipped, and an action that is not pressed gets no
    // release.
    for (const std::string* a : {&action_left, &action_right, &action_up, &action_down})
        if (in->has_action(*a) && (in->is_action_pressed(*a) || in->is_action_just_pressed(*a)))
            in->action_release(*a);
}

// --- flight ----------------------------------------------------------------------------------

void virtual_joystickBKP::fly(double delta) {
    const GameManager* g = gm(this);
    FS* p = plane_.get();
    // Leaving here keeps pitchAccel, rollAccel, bnkDif and the readout at their last values while
    // CoPilot_Mode is on.
    if (!g || !p || g->CoPilot_Mode) return;
    if (!curves_loaded_) {
        // Set before the loads, so that a curve that was not found is not looked for again on each
        // tick.
        curves_loaded_ = true;
        bank_curve_ = load_curve("bnkAccel_RollTHUMB");
        pitch_curve_ = load_curve("pitchAccelTHUMB");
    }
    const stick::PilotInputs in = older::pilot_inputs(output_);
    pitchAccel = in.pitch;
    rollAccel = in.roll;
    // The curve is read at the input's size, since the sign only chooses between up and down. With
    // no curve, an output y of 0.4 gives a pitch of -0.4 and a strength of 0.4.
    apply(older::pitch_steps(in, stick::sample_or_line(pitch_curve_.get(), std::fabs(in.pitch))));
    // Inside the dead zone the output is zero and a camera drag goes on; any other output ends it.
    if (output_ != glm::vec2(0.0f))
        if (orbit* o = orbit_.get()) o->dragging = false;

    const stick::Targets targets = stick::attitude_targets(in, bank_curve_.get());
    const glm::vec3 r = p->rotation_degrees();
    // Taken from the rotation as it was before this tick's steering, and outside the switch, so it
    // is also fresh on the ground.
    bnkDif = older::bank_gap(targets.bank, r.z);
    switch (older::steering_for(p->grounded, r.z)) {
        case older::Steering::SteepBank:
            apply(older::steep_bank_steps(in.roll, r.z, bnkDif));
            break;
        case older::Steering::Direct: {
            // The roll actions are left as they are.
            const stick::Attitude next = older::direct_attitude({r.x, r.y, r.z}, targets, delta);
            p->set_rotation_degrees({static_cast<float>(next.pitch), static_cast<float>(next.heading),
                                     static_cast<float>(next.bank)});
            // Both turns are added to the attitude just set. Made earlier, they would be
            // overwritten by set_rotation_degrees.
            const older::Turns turn = older::direct_turns(p->pitch2, delta);
            p->rotate_y(static_cast<float>(turn.world_yaw));
            p->rotate_object_local({0.0f, 1.0f, 0.0f}, static_cast<float>(turn.own_yaw));
            break;
        }
        case older::Steering::Ground:
            apply(older::ground_roll_steps(in));
            break;
    }
    if (orv::Label* l = readout_.get()) l->set_text(older::readout(output_));
}

// --- properties ------------------------------------------------------------------------------

const orv::PropertyTable<orv::Node>& virtual_joystickBKP::properties() const {
    using P = orv::Props<virtual_joystickBKP>;
    // Built once, on the first call, and shared by all instances. "joystick_mode" writes the
    // inherited mode field, so it and "mode" set one value; the cast turns the base's member
    // pointer into one of this class.
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(),
        {
            P::choice("joystick_mode", static_cast<Mode virtual_joystickBKP::*>(&VirtualJoystick::mode),
                      {{"FIXED", Mode::Fixed}, {"DYNAMIC", Mode::Dynamic}}),
            P::field("use_input_actions", &virtual_joystickBKP::use_input_actions),
            P::field("action_left", &virtual_joystickBKP::action_left),
            P::field("action_right", &virtual_joystickBKP::action_right),
            P::field("action_up", &virtual_joystickBKP::action_up),
            P::field("action_down", &virtual_joystickBKP::action_down),
            P::read_only("bnkDif", [](const virtual_joystickBKP& j) { return j.bnkDif; }),
            P::read_only("base_radius",
                         [](const virtual_joystickBKP& j) { return orv::vec2_value(j.radius_); }),
        });
    return table;
}

}  // namespace orvanta
