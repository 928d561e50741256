#include "game/plane/parts/GAUGES.h"

#include <cmath>
#include <cstdlib>
#include <glm/trigonometric.hpp>
#include <typeinfo>

#include "game/data/exact_cast.h"
#include "game/data/game_manager.h"
#include "game/gplay/route/SkipToFinal.h"
#include "game/gplay/scene/Scn_Scene.h"
#include "game/plane/model/flight_state.h"
#include "game/plane/model/gauge_rules.h"
#include "game/plane/parts/plane_parts_util.h"
#include "orv/log.h"
#include "orv/properties.h"
#include "orv/scene3d/label3d.h"
#include "orv/scene3d/transform3d.h"
#include "orv/scene3d/visual_instance3d.h"
#include "orv/scene_tree.h"
#include "orv/ui/node2d.h"

namespace orvanta {

using namespace parts;

namespace {

constexpr const char* kPathNames[GAUGES::kNeedles] = {
    "hz_path",         "adf_path",         "ADFpointer_path", "coursePointer_path", "SPDpointer_path",
    "ALTpointer_path", "ALT2pointer_path", "climb_path",      "rpm1_path",          "rpm2_path",
    "fuel1_path",      "fuel2_path",       "flap_path"};

long rounded(double v) { return std::lround(v); }

}  // namespace

GAUGES::GAUGES() { scale_.fill(1.0f); }
GAUGES::~GAUGES() = default;

const orv::PropertyTable<orv::Node>& GAUGES::properties() const {
    using P = orv::Props<GAUGES>;
    static const orv::PropertyTable<orv::Node> table(&Base::properties(), [] {
        std::vector<orv::Property<orv::Node>> own;
        for (int i = 0; i < kNeedles; ++i)
            own.push_back(P::make(
                kPathNames[i], [i](const GAUGES& g) { return g.paths[i]; },
                [i](GAUGES& g, const orv::Value& v) { return orv::value_to_string(v, g.paths[i]); }));
        own.push_back(P::read_only("adfdistance", [](const GAUGES& g) { return g.adfdistance; }));
        return own;
    }());
    return table;
}

void GAUGES::_ready() {
    Base::_ready();
    // GAUGES -> cockpit -> the plane's centre of gravity -> the plane.
    orv::Node* p = parent();
    for (int up = 0; up < 2 && p; ++up) p = p->parent();
    plane_ = handle_to<orv::Node3D>(p);
    for (int i = 0; i < kNeedles; ++i) {
        if (paths[i].empty()) continue;
        needle_[i] = handle_to<orv::Node3D>(get_node(paths[i]));
        turned_[i] = false;
        if (!needle_[i].valid())
            orv::log_info("GAUGES: no needle at " + paths[i] + "; that instrument is left out");
        else
            scale_[i] = needle_[i]->scale().x;
    }
    auto display = [this](const char* path) {
        orv::Handle<orv::Label3D> h = handle_to<orv::Label3D>(get_node(path));
        if (!h.valid() && parent()) h = handle_to<orv::Label3D>(parent()->get_node(path));
        return h;
    };
    lcd_hdg_ = Display{display("lcd_comb/lcd_HDG"), false, 0, {}};
    lcd_spd_ = Display{display("lcd_hz/lcd_SPD"), false, 0, {}};
    lcd_alt_ = Display{display("lcd_hz/lcd_ALT"), false, 0, {}};
    if (const GameManager* gm = game_manager_of(this)) {
        if (const Route* r = gm->_dataRoutes.at(gm->route_selected)) {
            route_points = static_cast<int>(r->WAYPOINTS.size());
            destination = r->END;
        }
        if (gm->cargo && gm->mobile) bind_2d_dial();
    }
}

void GAUGES::bind_2d_dial() {
    orv::Node* screen = screen_of(this);
    orv::Node* dial = screen ? screen->find_node("adf_ui") : nullptr;
    if (!dial) return;
    ui_base_ = handle_to<orv::Node2D>(dial->find_node("base"));
    if (orv::Node* base = ui_base_.get()) {
        ui_pointer_ = handle_to<orv::Node2D>(base->find_node("pointer"));
        ui_course_ = handle_to<orv::Node2D>(base->find_node("course"));
    }
}

void GAUGES::turn(Needle n, double deg) {
    // A needle already at this angle stays as it is (most needles, most updates).
    if (angle_[n] == deg && turned_[n]) return;
    angle_[n] = deg;
    orv::Node3D* needle = needle_[n].get();
    if (!needle) return;
    turned_[n] = true;
    // The fixed tilt first, then the turn about the needle's own dial axis.
    orv::Transform3D t = needle->transform();
    static const glm::mat3 tilt = orv::basis_from_euler(glm::vec3(glm::radians(-90.0f), 0.0f, 0.0f));
    const glm::mat3 spin =
        orv::basis_from_axis_angle({0.0f, 1.0f, 0.0f}, glm::radians(static_cast<float>(deg)));
    t.basis = tilt * spin * scale_[n];
    needle->set_transform(t);
}

void GAUGES::set_display(Display& d, long value, const char* unit) {
    orv::Label3D* l = d.label.get();
    if (!l) return;
    if (!d.made || d.value != value) {
        d.text = std::to_string(value) + unit;
        d.value = value;
        d.made = true;
    }
    // A label written by anything else shows the gauge's text again.
    if (l->text() != d.text) l->set_text(d.text);
}

void GAUGES::target_needles(const FlightState& s, const GameManager& gm, const Scn_Scene* scene) {
    if (s.avionicsFail) {
        turn(ADF_POINTER, 0);
        turn(COURSE_POINTER, 0);
        if (orv::Node2D* p = ui_pointer_.get()) p->rotation_degrees = 0;
        if (orv::Node2D* c = ui_course_.get()) c->rotation_degrees = 0;
        return;
    }
    const glm::vec3 at = plane_.valid() ? plane_->position() : glm::vec3(0.0f);
    const double bearing = gauges::compass_bearing({at.x, at.z}, gm.nextWP);
    turn(ADF_POINTER, -bearing);
    if (orv::Node2D* p = ui_pointer_.get()) p->rotation_degrees = static_cast<float>(bearing);
    if (scene && scene->name() == "Scena") {
        turn(COURSE_POINTER, -scene->course);
        if (orv::Node2D* c = ui_course_.get()) c->rotation_degrees = static_cast<float>(scene->course);
    }
}

void GAUGES::beacon_needles(const FlightState& s, const GameManager& gm) {
    if (s.avionicsFail) {
        turn(ADF_POINTER, 0);
        turn(COURSE_POINTER, 0);
        if (orv::Node2D* p = ui_pointer_.get()) p->rotation_degrees = 0;
        if (orv::Node2D* c = ui_course_.get()) c->rotation_degrees = 0;
        return;
    }
    if (!gm.adf.valid()) return;
    const glm::vec3 at = plane_.valid() ? plane_->position() : glm::vec3(0.0f);
    const double bearing = gauges::compass_bearing({at.x, at.z}, gm.adfPosition);
    turn(ADF_POINTER, -bearing);
    if (orv::Node2D* p = ui_pointer_.get()) p->rotation_degrees = static_cast<float>(bearing);
    if (!gm.setCourse.empty()) {
        const double course = std::atoi(gm.setCourse.c_str());
        turn(COURSE_POINTER, -course);
        if (orv::Node2D* c = ui_course_.get()) c->rotation_degrees = static_cast<float>(course);
    } else {
        turn(COURSE_POINTER, 0);
    }
}

orv::Node* GAUGES::destination_marker() {
    if (marker_found_.renew(*this) || destination != marker_for_) {
        orv::Node* world = world_of(this);
        orv::Node* marker = world && !destination.empty()
                                ? world->get_node(destination + "/AI_RWY/landing/RunwayMark")
                                : nullptr;
        marker_ = marker ? marker->handle() : orv::Handle<orv::Node>();
        marker_for_ = destination;
    }
    return marker_.get();
}

void GAUGES::approach_call(GameManager& gm, Scn_Scene* scene) {
    if (!approach_pending || !gauges::approach_window(adfdistance)) return;
    // The destination's runway marker stops showing once the call is near.
    // The game's own marker class is told through the field its "canShow"
    // property sets (this runs every update of the approach); any other node
    // through its property, or an extra one.
    if (orv::Node* marker = destination_marker()) {
        if (typeid(*marker) == typeid(RunwayMark))
            static_cast<RunwayMark*>(marker)->canShow = false;
        else if (!marker->set_property("canShow", false))
            marker->set_extra_property("canShow", false);
    }
    if (gauges::approach_allowed(scene->canCall2, gm.currentWP, route_points)) {
        scene->_callMSSGcopilot("aproaching20");
        approach_pending = false;
    }
}

void GAUGES::_physics_process(double delta) {
    Base::_physics_process(delta);
    FlightState* s = flight_state_of(plane_.get());
    if (!s) {
        if (!warned_no_state_) orv::log_info("GAUGES: the plane has no flight model; the needles stay");
        warned_no_state_ = true;
        return;
    }
    GameManager* gm = game_manager_of(this);
    const glm::vec3 att = plane_.valid() ? rotation_now(*plane_) : glm::vec3(0.0f);
    const gauges::NeedleAngles n = gauges::needle_angles(
        {s->hdg, glm::degrees(att.z), att.x, s->speed, s->alt, s->push, s->avionicsFail});

    // 1. Compass card (the heading display belongs to it).
    if (has(ADF)) {
        turn(ADF, n.compass);
        if (!s->avionicsFail) {
            if (orv::Node2D* b = ui_base_.get()) b->rotation_degrees = static_cast<float>(-s->hdg);
            set_display(lcd_hdg_, rounded(s->hdg), "");
        }
    }
    // 2. Artificial horizon: roll, and the picture moved by the pitch.
    if (orv::Node3D* hz = needle_[HZ].get()) {
        turn(HZ, n.horizon_roll);
        if (!s->avionicsFail) {
            horizon_shift_ = n.horizon_shift;
            if (auto* mesh = class_cast<orv::MeshInstance3D>(hz))
                if (auto m = std::dynamic_pointer_cast<orv::StandardMaterial3D>(mesh->make_material_unique()))
                    m->uv_offset.y = static_cast<float>(horizon_shift_);
        }
    }
    // 3. Airspeed.
    if (has(SPD)) turn(SPD, n.airspeed);
    // 4. Altimeter: the gauge reads the altitude only while it works.
    if ((has(ALT) || has(ALT2)) && !s->avionicsFail) alt_read = s->alt;
    if (has(ALT)) turn(ALT, n.alt_fast);
    if (has(ALT2)) turn(ALT2, n.alt_slow);
    // 5. Vertical speed, read every half second.
    vs_timer_ += delta;
    if (vs_timer_ > 0.5) {
        if (has(CLIMB)) turn(CLIMB, gauges::climb_needle(alt_read, alt_at_reading));
        alt_at_reading = alt_read;
        vs_timer_ = 0;
    }
    // 6. Flaps; 7. engines.
    if (has(FLAP))
        if (std::optional<double> f = gauges::flap_needle(s->currentFlap)) turn(FLAP, *f);
    if (has(RPM1)) {
        turn(RPM1, n.engine);
        if (has(RPM2)) turn(RPM2, n.engine);
    }
    // 8. The beacon distance, copied once a second.
    adf_timer_ += delta;
    if (adf_timer_ > 1.0) {
        adfdistance = s->adfdistance;
        adf_timer_ = 0;
    }

    Scn_Scene* scene = exact_or_dynamic_cast<Scn_Scene, Scn_Scene>(screen_of(this));
    const bool in_flight = gm && scene && gm->currentSCN == 2;
    if (in_flight && !gm->freeFlightMode) {
        // 9. Route flight: arrival, the near flag, the tuned-beacon needles.
        // A wreck at rest on the destination's runway has not arrived.
        if (!arrived_reported && !s->destroyed &&
            gauges::route_arrived(near_destination, s->on_runway, gauges::knots(s->speed))) {
            gm->arrived = true;
            arrived_reported = true;
        }
        // Near means near the tuned beacon: with none tuned (own navigation
        // before the first entry) the distance is measured from the world's
        // origin, which must not end a flight that starts beside it.
        if (gm->adf.valid() && gauges::near_destination(adfdistance)) near_destination = true;
        beacon_needles(*s, *gm);
    } else if (in_flight) {
        // 10. Free flight: the target needles until a beacon is tuned.
        if (!gm->adf.valid())
            target_needles(*s, *gm, scene);
        else
            beacon_needles(*s, *gm);
        if (gm->cargo && gm->adf.valid()) {
            if (!cargo_distance_taken) {
                cargo_distance_taken = true;
                orv::Handle<orv::Node3D> plane = plane_;
                call_deferred([this, plane] {
                    if (FlightState* fs = flight_state_of(plane.get())) adfdistance = fs->adfdistance;
                    cargo_checking_ = true;
                });
            }
            if (cargo_checking_ && gauges::cargo_arrived(adfdistance, s->timer_onAir))
                gm->cargoArrived = true;
        }
    }
    // 11. The speed and altitude displays keep working without the avionics.
    set_display(lcd_spd_, rounded(gauges::knots(s->speed)), " Knts");
    set_display(lcd_alt_, rounded(s->alt), " ft");
    // 12. The co-pilot's call near the destination.
    if (in_flight) approach_call(*gm, scene);
}

}  // namespace orvanta
