#pragma once
// A scripted test pilot for whole flights in the real flight scene. The
// flying mind (`RoutePilot`) decides from what the cockpit shows: the next
// target and its altitude that the ATC instructions leave in GameManager, the
// destination airfield, the plane's instruments. It asks for an attitude, a
// throttle, the brake and the nose wheel; a pair of hands carries that out:
//
//   StrengthHands  presses the game's input actions from code with measured
//                  strengths, as an analogue stick would;
//   KeyHands       presses keyboard keys only, all or nothing, through the
//                  engine's input event path, as a keyboard player does: a
//                  key held while the error is large, let go inside a small
//                  band, with a lead on the rates.
//
// The same mind flies with either pair, so both kinds of player are tested
// on the same flights.
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <map>
#include <string>

#include "../unit/flight_test_plane.h"
#include "game/data/game_manager.h"
#include "game/gplay/hud/MSSG.h"
#include "game/gplay/hud/UIControl.h"
#include "game/gplay/route/rules/waypoint_rules.h"
#include "game/plane/model/flight_attitude.h"
#include "game/plane/parts/FS.h"
#include "orv/input.h"
#include "orv/input_event.h"
#include "orv/scene3d/node3d.h"
#include "orv/scene_tree.h"
#include "ui_driver.h"

namespace orvtest {

inline double heading_error(double want, double have) { return std::remainder(want - have, 360.0); }

// The destination airport as the pilot sees it: its runway runs along the
// airport's own z axis, landed on from -z (where its approach points lie);
// the gate sits beside the far end of the runway.
struct Airfield {
    orv::Transform3D to_world;  // airport's own space -> the World node's space
    double ground_alt = 0;      // feet above sea level of the runway

    glm::vec2 point(glm::vec3 local) const {
        const glm::vec3 w = to_world.xform(local);
        return {w.x, w.z};
    }
    glm::vec3 local(glm::vec3 world) const { return to_world.xform_inv(world); }

    // The airport node `code` of the flight scene's world.
    static Airfield of(orv::Node3D* world, const std::string& code) {
        Airfield f;
        auto* dest = dynamic_cast<orv::Node3D*>(world ? world->find_child(code) : nullptr);
        if (!dest) return f;
        f.to_world = world->global_transform().affine_inverse() * dest->global_transform();
        f.ground_alt = f.to_world.origin.y * 25.0;
        return f;
    }
};

// What the pilot wants of the controls this update.
struct PilotIntent {
    double pitch = 0;  // degrees, negative nose up
    double roll = 0;   // degrees, positive right bank
    double push = 0;   // throttle 0..1
    bool brake = false;
    double steer = 0;        // nose wheel -1 (left) .. 1 (right), on the ground
    bool hands_off = false;  // lets go of everything
};

// Flies a route flight the way a player would: the take-off roll, the climb,
// then leg by leg the heading and altitude of the instruction in force,
// leaving the throttle to the approach automation once the final leg begins;
// on the runway's approach it follows the centre line down to the threshold,
// flares, brakes, and once the flight is closed it taxis to the gate.
class RoutePilot {
public:
    enum Phase { Roll, Climb, Legs, Final, Approach, Flare, Rollout, Stopped, Taxi, AtGate };

    // `climb_to` is the height above the field at which the climb hands over to the legs.
    explicit RoutePilot(double climb_to = 1200) : climb_to_(climb_to) {}

    // The leg the pilot flies: a route flight's comes from the ATC
    // instructions left in GameManager; a flight without ATC (cargo) gives
    // its own from the pilot's plan.
    struct Leg {
        glm::vec2 to{0.0f};      // the next target (x, z) in the world's frame
        double alt_ft = 0;       // its altitude, 0: keep the altitude
        bool final_leg = false;  // the final leg to the field has begun
        bool arrived = false;    // the flight counts as arrived
    };

    const PilotIntent& decide(const orvanta::FS& p, const orvanta::GameManager& gm, const Airfield& field) {
        return decide(p, Leg{gm.nextWP, gm.nextWP_Alt, gm.finalLeg, gm.arrived}, field);
    }

    const PilotIntent& decide(const orvanta::FS& p, const Leg& leg, const Airfield& field) {
        const glm::vec2 at{p.xform.origin.x, p.xform.origin.z};
        const glm::vec3 here = field.local(p.xform.origin);
        // The track over the ground (the wind sets the plane off its heading).
        if (glm::distance(at, last_at_) > 0.5f) {
            track_ = orvanta::compass_bearing(last_at_, at);
            last_at_ = at;
        }
        const double above = p.alt - field.ground_alt;
        PilotIntent& w = want_;
        w = PilotIntent{};
        switch (phase) {
            case Roll:
                w.push = 1;
                w.pitch = 0;
                if (p.speedKPH > p.stollSPD * 1.45) phase = Climb;
                break;
            case Climb:
                w.push = 1;
                w.pitch = -8;
                if (above > climb_to_) phase = Legs;
                break;
            case Legs:
            case Final: {
                if (leg.final_leg) phase = Final;
                head_for(p, at, leg.to);
                const double target = leg.alt_ft > 0 ? leg.alt_ft : p.alt;
                w.pitch = std::clamp(-(target - p.alt) / (phase == Final ? 40.0 : 150.0), -8.0, 8.0);
                // Before the approach automation the pilot cruises; then it keeps what was set.
                if (phase == Legs)
                    w.push = p.speedKPH < p.stollSPD * 1.4 ? 1.0 : 0.75;
                else
                    w.push = p.push;
                if (p.speedKPH < p.stollSPD * 1.2) w.push = std::max(w.push, 0.6);
                // On the runway's extended centre line, inside the outer approach point.
                if (phase == Final && here.z < -300 && here.z > -2100 && std::fabs(here.x) < 150)
                    phase = Approach;
                break;
            }
            case Approach: {
                // The centre line ahead (by the track: the wind sets the nose off it), and
                // a slope down to 40 ft at the threshold.
                head_for(p, at, field.point({0.0f, 0.0f, here.z + 150.0f}));
                // The paved strip begins 170 units before the runway's middle.
                const double target = 40.0 + std::max(0.0, (-170.0 - here.z)) * 1.1;
                w.pitch = std::clamp(-(target - above) / 30.0, -8.0, 8.0);
                // Slow, the wings no longer carry the plane: the throttle keeps the speed up.
                const double v = p.speedKPH / p.stollSPD;
                w.push = v > 1.4 ? 0.3 : (v > 1.28 ? 0.6 : 1.0);
                if (here.z > -165 || above < 15) phase = Flare;
                break;
            }
            case Flare:
                // The nose lined up with the runway for the touch-down.
                head_for(p, at, field.point({0.0f, 0.0f, here.z + 150.0f}), true);
                w.pitch = above > 15 ? 1.5 : -1.0;
                w.push = 0;
                if (p.grounded) phase = Rollout;
                break;
            case Rollout:
                w.brake = true;
                taxi_to(p, at, field.point({0.0f, 0.0f, here.z + 30.0f}));
                if (p.speedKPH < 1) phase = Stopped;
                break;
            case Stopped:
                // Rolled off the runway's strip: back onto its centre line at walking pace.
                if (!p.on_runway && !leg.arrived) {
                    w.push = p.speedKPH < 8 ? 0.35 : 0.0;
                    w.brake = p.speedKPH > 12;
                    taxi_to(p, at, field.point({0.0f, 0.0f, here.z + 12.0f}));
                } else {
                    w.brake = true;
                }
                break;
            case Taxi: {
                // On paved ground only: up the runway to the taxiway, across it to the apron, into the gate.
                if (taxi_leg_ == 0 && here.z > 124.0f) taxi_leg_ = 1;
                if (taxi_leg_ == 1 && here.x > 24.0f) taxi_leg_ = 2;
                const glm::vec3 next = taxi_leg_ == 0   ? glm::vec3{2.0f, 0.0f, 128.0f}
                                       : taxi_leg_ == 1 ? glm::vec3{27.0f, 0.0f, 130.0f}
                                                        : glm::vec3{30.0f, 0.0f, 140.0f};
                const bool slow = taxi_leg_ > 0 || here.z > 100.0f;
                const double limit = slow ? 15 : 40;
                w.push = p.speedKPH < limit ? 0.35 : 0.0;
                w.brake = p.speedKPH > limit + 4;
                taxi_to(p, at, field.point(next));
                break;
            }
            case AtGate:
                // The gate does the rest: the pilot lets go of the controls.
                w.hands_off = true;
                break;
        }
        return want_;
    }

    Phase phase = Roll;

private:
    // Banks towards a point, by the track over the ground or (by_nose) by the heading.
    void head_for(const orvanta::FS& p, glm::vec2 at, glm::vec2 to, bool by_nose = false) {
        if (glm::distance(at, to) < 1.0f) return;
        const double e =
            heading_error(orvanta::compass_bearing(at, to), p.grounded || by_nose ? p.hdg : track_);
        want_.roll = std::clamp(e * 1.5, -25.0, 25.0);
    }
    // Nose-wheel steering: a turn rate (rotaR, radians per update) that grows with the heading error.
    void taxi_to(const orvanta::FS& p, glm::vec2 at, glm::vec2 to) {
        if (glm::distance(at, to) < 0.5f) return;
        const double e = heading_error(orvanta::compass_bearing(at, to), p.hdg);
        const double rate = std::clamp(e * 3e-4, -0.004, 0.004);
        want_.steer = std::clamp((rate - p.rotaR) / 2e-4, -1.0, 1.0);
    }

    PilotIntent want_;
    double climb_to_;
    glm::vec2 last_at_{0.0f};
    int taxi_leg_ = 0;
    double track_ = 0;
};

// Carries an intent out by pressing the flight's actions from code with
// measured strengths.
class StrengthHands {
public:
    void act(const orvanta::FS& p, const PilotIntent& w, orv::SceneTree& tree) {
        using orvanta::FlightAction;
        att_.target_pitch = w.pitch;
        att_.target_roll = w.roll;
        att_.target_push = w.push;
        att_.brake = w.brake;
        att_.fly(p, want_);
        if (p.grounded) {
            // On the ground "left" and "right" turn the nose wheel.
            want_.release(FlightAction::Left);
            want_.release(FlightAction::Right);
            if (w.steer > 0.02) want_.hold(FlightAction::Right, static_cast<float>(std::min(1.0, w.steer)));
            if (w.steer < -0.02) want_.hold(FlightAction::Left, static_cast<float>(std::min(1.0, -w.steer)));
        }
        if (w.hands_off)
            for (int i = 0; i < orvanta::kFlightActionCount; ++i) want_.release(static_cast<FlightAction>(i));
        orv::Input& in = tree.input();
        for (int i = 0; i < orvanta::kFlightActionCount; ++i) {
            const auto a = static_cast<FlightAction>(i);
            if (want_.held(a))
                in.action_press(orvanta::flight_action_name(a), want_.strength(a));
            else if (in.is_action_pressed(orvanta::flight_action_name(a)))
                in.action_release(orvanta::flight_action_name(a));
        }
    }

private:
    flighttest::TestPilot att_;
    orvanta::FlightInputs want_;
};

// Carries an intent out with keyboard keys only: each key is down or up, sent
// as a key event into the tree's input queue. The keys are those of the
// game's input map: the arrow keys for the stick, Page Up and Page Down for
// the throttle, Space for the brake.
class KeyHands {
public:
    void act(const orvanta::FS& p, const PilotIntent& w, orv::SceneTree& tree) {
        const glm::vec3 att = orvanta::attitude_degrees(p.xform);
        bool up = false, down = false, left = false, right = false;
        if (!w.hands_off) {
            // Pitch: "down" pulls the nose up. The pitch rate (positive nose down)
            // leads the error, so the key comes off before the nose gets there.
            const double e = att.x - w.pitch + p.pitch * 57.29578 * 0.6;
            down = e > 0.8;
            up = e < -0.8;
            if (!p.grounded) {
                const double r = att.z - w.roll + p.roll * 57.29578 * 0.6;
                left = r > 2.0;
                right = r < -2.0;
            } else {
                left = w.steer < -0.3;
                right = w.steer > 0.3;
            }
        }
        set(tree, "Up", up);
        set(tree, "Down", down);
        set(tree, "Left", left);
        set(tree, "Right", right);
        // Full throttle is the Home key (the throttle axis at full); the rest by steps.
        const bool full = !w.hands_off && w.push >= 1.0 && p.push < 1.0;
        set(tree, "Home", full);
        set(tree, "PageUp", !w.hands_off && !full && p.push < w.push - 0.01);
        set(tree, "PageDown", !w.hands_off && p.push > w.push + 0.01);
        set(tree, "Space", !w.hands_off && w.brake);
    }
    // Presses of any key, counted over the flight (a keyboard player's work).
    int presses() const { return presses_; }
    // A single tap of a key (flaps, gear, co-pilot).
    void tap(orv::SceneTree& tree, const char* name) {
        set(tree, name, true);
        set(tree, name, false);
    }

private:
    void set(orv::SceneTree& tree, const char* name, bool down) {
        bool& is = down_[name];
        if (is == down) return;
        is = down;
        if (down) ++presses_;
        orv::InputEvent e;
        e.type = orv::InputEventType::Key;
        e.keycode = orv::key_from_name(name);
        e.pressed = down;
        tree.push_input(std::move(e));
    }
    std::map<std::string, bool> down_;
    int presses_ = 0;
};

// Enters the ATC instruction on show into the NAV keypad, as a player does:
// the NAV key opens the panel, then the heading and altitude fields are typed
// on the keypad and accepted with the mouse.
class NavEntry {
public:
    // True when an ATC instruction is on show that the pilot has not entered
    // yet and is not complied with (its heading committed and its altitude in
    // the altitude field, as the HUD tests it). Each instruction is entered
    // once: afterwards the co-pilot may re-aim the heading by itself.
    bool due(const orvanta::GameManager& gm, const orv::Node* scene) const {
        const auto* box = scene ? dynamic_cast<const orvanta::MSSG*>(scene->find_node("MSSG")) : nullptr;
        const auto* hud =
            scene ? dynamic_cast<const orvanta::UIControl*>(scene->find_node("UIControl")) : nullptr;
        if (!box || !hud) return false;
        const int hdg = whole(box->anguloToWP);
        if (hdg == 0 || box->anguloToWP + "/" + box->altitude == entered_) return false;
        return gm.setHDG != hdg || hud->altString != box->altitude;
    }
    // Types and accepts the instruction on show; false when a control is missing.
    bool enter(UiDriver& ui, orv::SceneTree& tree) {
        orv::Node* scene = tree.current_scene();
        const auto* box = scene ? dynamic_cast<const orvanta::MSSG*>(scene->find_node("MSSG")) : nullptr;
        auto* panel = scene ? dynamic_cast<orv::CanvasItem*>(scene->find_node("ADFPanel")) : nullptr;
        if (!box || !panel) return false;
        const std::string hdg = std::to_string(whole(box->anguloToWP));
        const std::string alt = std::to_string(whole(box->altitude));
        if (!panel->visible()) ui.tap_key("N");  // the "ADF" action opens the NAV panel
        if (!panel->visible()) return false;
        entered_ = box->anguloToWP + "/" + box->altitude;
        return field(ui, "btn_HDG", hdg) && field(ui, "btn_Alt", alt) &&
               ui.click(std::string(kNav) + "acccept");
    }

private:
    static constexpr const char* kNav = "CanvasTop/UIControl/ADFPanel/";
    static constexpr const char* kKeys = "CanvasTop/UIControl/KeyBoard/";
    static int whole(const std::string& text) {
        int v = 0;
        for (char c : text) {
            if (c == '.') break;
            if (c >= '0' && c <= '9') v = v * 10 + (c - '0');
        }
        return v;
    }
    static bool field(UiDriver& ui, const char* button, const std::string& digits) {
        if (!ui.click(std::string(kNav) + button)) return false;
        for (char c : digits)
            if (!ui.click(std::string(kKeys) + std::string(1, c))) return false;
        return ui.click(std::string(kKeys) + "Enter");
    }
    std::string entered_;
};

}  // namespace orvtest
