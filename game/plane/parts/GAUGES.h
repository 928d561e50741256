#pragma once
// GAUGES: the cockpit's instruments, on a node of the 3D cockpit three levels
// below the plane's root. Every fixed-rate update it turns the needles and
// writes the small displays from the flight model's values, points the
// beacon and course needles, and in the flight scene it decides when the
// flight has arrived (`arrived` of a route flight, `cargoArrived` of a cargo
// flight) and makes the co-pilot's call 20 km before the destination.
//
// Scene-file properties: the needle paths hz_path, adf_path, ADFpointer_path,
// coursePointer_path, SPDpointer_path, ALTpointer_path, ALT2pointer_path,
// climb_path, rpm1_path, rpm2_path, fuel1_path, fuel2_path, flap_path
// (relative to this node; a missing or empty path leaves that instrument
// out). Needles stand tilted -90 degrees about x and turn about their own
// dial axis. The optional displays are the labels "lcd_comb/lcd_HDG",
// "lcd_hz/lcd_SPD" and "lcd_hz/lcd_ALT" under this node or the cockpit.
#include <array>
#include <cstdint>
#include <string>

#include "orv/handle.h"
#include "orv/scene3d/node3d.h"
#include "orv/tree_stamp.h"

namespace orv {
class Label3D;
class Node2D;
}  // namespace orv

namespace orvanta {

class GameManager;
class Scn_Scene;
struct FlightState;

class GAUGES : public orv::Node3D {
    ORV_CLASS(GAUGES, orv::Node3D)
public:
    enum Needle {
        HZ,
        ADF,
        ADF_POINTER,
        COURSE_POINTER,
        SPD,
        ALT,
        ALT2,
        CLIMB,
        RPM1,
        RPM2,
        FUEL1,
        FUEL2,
        FLAP,
        kNeedles
    };

    GAUGES();
    ~GAUGES() override;

    std::array<std::string, kNeedles> paths;

    // State the update keeps.
    double alt_read = 0;        // feet, the last altitude read
    double alt_at_reading = 0;  // at the last vertical-speed reading
    double adfdistance = 0;     // km, copied from the plane once a second
    bool near_destination = false;
    bool arrived_reported = false;
    bool cargo_distance_taken = false;
    bool approach_pending = true;
    int route_points = 0;
    std::string destination;  // the route's END code

    // The angle each needle shows (degrees about its dial axis); the
    // horizon's picture offset in texture heights.
    double angle(Needle n) const { return angle_[n]; }
    bool has(Needle n) const { return needle_[n].valid(); }
    double horizon_shift() const { return horizon_shift_; }

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _physics_process(double delta) override;

private:
    void turn(Needle n, double deg);
    // A display label and the text last made for it: the number and its unit
    // are only turned into text again when the whole number changes.
    struct Display {
        orv::Handle<orv::Label3D> label;
        bool made = false;
        long value = 0;
        std::string text;
    };
    void set_display(Display& d, long value, const char* unit);
    void target_needles(const FlightState& s, const GameManager& gm, const Scn_Scene* scene);
    void beacon_needles(const FlightState& s, const GameManager& gm);
    void approach_call(GameManager& gm, Scn_Scene* scene);
    void bind_2d_dial();

    orv::Handle<orv::Node3D> plane_;
    std::array<orv::Handle<orv::Node3D>, kNeedles> needle_;
    std::array<double, kNeedles> angle_{};
    std::array<bool, kNeedles> turned_{};  // the needle has been set to angle_ since it was found
    std::array<float, kNeedles> scale_{};
    double horizon_shift_ = 0;
    Display lcd_hdg_, lcd_spd_, lcd_alt_;
    orv::Handle<orv::Node2D> ui_base_, ui_pointer_, ui_course_;
    double vs_timer_ = 0, adf_timer_ = 0;
    bool cargo_checking_ = false;
    bool warned_no_state_ = false;
    // The destination's runway marker, found again only when the destination
    // or the tree's structure changed (it is asked for every tick near it).
    orv::Node* destination_marker();
    orv::Handle<orv::Node> marker_;
    std::string marker_for_;
    orv::TreeStamp marker_found_;
};

}  // namespace orvanta
