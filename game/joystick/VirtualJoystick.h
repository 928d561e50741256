#pragma once
// VirtualJoystick: the phone's on-screen thumb stick, the script of the HUD's
// `Virtual joystick` (children `Base`, the ring, and `Base/Tip`, the knob;
// an optional `Label` above the ring is the handle that moves the stick).
//
// It follows one finger: a touch that lands on the ring (FIXED) or anywhere
// on the stick (DYNAMIC, the ring jumps under it) is tracked until it lifts,
// and the knob's distance from the ring's centre gives a 2D output of length
// at most 1. Once per physics tick, while the flight scene flies by the stick
// on a phone, that output steers the player's plane: in the air it sets the
// plane's bank, pitch and turn itself; on the ground it presses the flight
// actions `left`, `right`, `up` and `down`.
//
// The stick grows with the window (factor (W / 1920 + H / 1080) / 2, within
// 0.85..2) about its bottom-left corner: its rectangle, its children's and
// both zones scale together, always from the laid-out sizes.
//
// Scene-file properties: "pressed_color" (the knob's tint while a finger is
// on it), "deadzone_size" (0..200), "clampzone_size" (0..500), "mode"
// ("FIXED", "DYNAMIC"). Read by other scripts: "pitchAccel", "rollAccel",
// "wingSpan", "pressed", "output".
#include <array>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <span>
#include <vector>

#include "game/fx/window_watch.h"
#include "game/joystick/rules/stick_rules.h"
#include "game/joystick/stick_link.h"
#include "orv/handle.h"
#include "orv/ui/control.h"

namespace orv {
class Curve;
}

namespace orvanta {

class FS;
class Scn_Scene;
class orbit;

class VirtualJoystick : public orv::Control, public StickLink {
    ORV_CLASS(VirtualJoystick, orv::Control)
public:
    enum class Mode { Fixed, Dynamic };

    VirtualJoystick();
    ~VirtualJoystick() override;

    // Settings.
    glm::vec4 pressed_color{0.75f, 0.75f, 0.75f, 1.0f};
    float deadzone_size() const { return deadzone_size_; }
    float clampzone_size() const { return clampzone_size_; }
    Mode mode = Mode::Fixed;
    static constexpr float kMaxDeadzone = 200.0f;
    static constexpr float kMaxClampzone = 500.0f;

    // State.
    bool is_pressed() const { return pressed_; }
    glm::vec2 get_output() const { return output_; }
    int touch_index() const { return touch_index_; }
    float scale_factor() const { return factor_; }
    stick::Zones zones() const { return zones_; }

    // Published flight values (read by the animations and the yoke).
    double pitchAccel = 0.0;
    double rollAccel = 0.0;
    double wingSpan = 0.0;

    // StickLink: shown only on a phone flown by the stick.
    void set_visivel() override;

    // Lets go of the finger: output zero, knob and ring home, knob untinted.
    virtual void reset();

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _exit_tree() override;
    void _process(double delta) override;
    void _physics_process(double delta) override;
    void _input(orv::InputEvent& event) override;

    // What a variant of the stick may change (the older stick does).
    // The stick's scale for a window of w x h pixels.
    virtual float scale_for(int w, int h) const;
    // The dead and clamp zones at a scale factor.
    virtual stick::Zones zones_at(float factor) const;
    // The ring's centre on screen and its radius, for the touches.
    virtual glm::vec2 base_centre() const;
    virtual float ring_radius() const { return base_radius_; }
    // A point on the stick's rectangle on screen.
    virtual bool on_stick(glm::vec2 p) const;
    // Whether touches reach the stick at all: only while it is shown.
    virtual bool hears_touches() const { return is_visible_in_tree(); }
    // Whether a new touch at `p` may be taken: not where a shown control
    // is drawn over the stick.
    virtual bool touch_free_at(glm::vec2 p) const { return !covered_at(p); }
    // One physics tick of steering the plane while the stick flies it.
    virtual void fly(double delta);

    // A curve of the data folder, or null (one log line) when there is none.
    static std::shared_ptr<const orv::Curve> load_curve(const char* name);
    // Presses and releases of the flight actions, kept track of so that what
    // the stick holds is let go when it hides or leaves.
    void apply(std::span<const stick::ActionStep> steps);

    float deadzone_size_ = 10.0f;
    float clampzone_size_ = 180.0f;
    glm::vec2 output_{0.0f};
    stick::Zones zones_{10.0f, 180.0f};
    orv::Handle<orv::Control> base_, tip_, label_;
    orv::Handle<Scn_Scene> scene_;
    orv::Handle<FS> plane_;
    orv::Handle<orbit> orbit_;

private:
    // One control under the stick and its laid-out rectangle (parent's units).
    struct LaidOut {
        orv::Handle<orv::Control> node;
        glm::vec2 pos{0.0f}, size{0.0f};
    };

    void find_scene();
    void record_layout();
    void resize(int w, int h);
    void take(const orv::InputEvent& e);
    void follow(glm::vec2 finger);
    bool on_label(glm::vec2 p) const;
    bool covered_at(glm::vec2 p) const;
    bool find_plane();
    void read_wing_data();
    void release_held();
    void load_curves();

    bool pressed_ = false;
    int touch_index_ = -1;
    int label_finger_ = -1;  // the finger dragging the stick by its label
    glm::vec2 label_last_{0.0f};
    float factor_ = 1.0f;
    float base_radius_ = 0.0f;
    glm::vec2 base_home_{0.0f}, tip_home_{0.0f};
    glm::vec4 tip_colour_{1.0f};

    // The laid-out rectangle and the corner the stick grows from.
    bool laid_out_ = false;
    glm::vec2 own_size_{0.0f};
    glm::vec2 corner_{0.0f};  // bottom-left, parent's units
    std::vector<LaidOut> parts_;

    bool wing_read_ = false;
    std::array<bool, 4> held_{};  // the flight actions this stick holds pressed, by stick::Action
    stick::FollowRates rates_;
    std::shared_ptr<const orv::Curve> bank_curve_, pitch_curve_, span_curve_;
    bool curves_loaded_ = false;

    WindowWatch window_;
    int resized_slot_ = -1;
};

}  // namespace orvanta
