#include "game/plane/model/flight_hud.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "game/plane/model/flight_attitude.h"
#include "game/plane/model/flight_env.h"
#include "game/plane/model/flight_ground.h"
#include "game/plane/model/flight_units.h"

namespace orvanta {

std::string fmt3(double v) {
    // The HUD makes its texts only when a shown figure changes, so this is
    // not on the tick's path. The buffer holds any double written whole.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%3.0f", v);
    return buf;
}

std::string rounded_text(double v) {
    if (!std::isfinite(v)) return "0";
    return std::to_string(static_cast<long long>(std::llround(v)));
}

namespace {

// What "%3.0f" writes depends only on the value rounded to a whole number
// (half to even, as printf rounds), sign of a zero included.
uint64_t fmt3_figure(double v) {
    const double r = std::nearbyint(v);
    uint64_t bits = 0;
    std::memcpy(&bits, &r, sizeof bits);
    return bits;
}

// What rounded_text writes depends only on this.
void rounded_figure(double v, int64_t& n, bool& finite) {
    finite = std::isfinite(v);
    n = finite ? static_cast<int64_t>(std::llround(v)) : 0;
}

// The kept text of `v`'s figure as rounded_text writes it, made again by
// `make` only when that figure changed.
template <class Make>
const std::string& kept_rounded(FlightWarnings::RoundedText& kept, double v, Make&& make) {
    int64_t figure = 0;
    bool finite = false;
    rounded_figure(v, figure, finite);
    if (!kept.valid || figure != kept.figure || finite != kept.finite) {
        kept.text = make();
        kept.figure = figure;
        kept.finite = finite;
        kept.valid = true;
    }
    return kept.text;
}

}  // namespace

void FlightWarnings::reset() {
    for (HudLabelOut* l : {&failure, &autopilot, &gear, &stall, &time, &flaps, &beacon, &distance})
        l->reset();
    hide_check_list = 0;
}

void warning_panel(FlightState& s, const FlightEnv& env, FlightWarnings& out) {
    // Failures last for the whole flight: the label shows the last one found
    // in this order and is never cleared.
    if (s.avionicsFail) {
        out.failure.put("AVIONICS FAIL", kHudRed);
        ++out.hide_check_list;
    }
    if (s.hydroFail) {
        out.failure.put("HYDRAULICS FAIL", kHudRed);
        ++out.hide_check_list;
    }
    if (s.capPush < 1.0) {
        out.failure.put("ENGINE FAIL", kHudRed);
        ++out.hide_check_list;
    }
    if (env.CoPilot_Mode)
        out.autopilot.put("Autopilot is ON", kHudAmber);
    else
        out.autopilot.put("Autopilot is OFF", kHudGreen);
    if (env.gearFlag == 0)
        out.gear.put("Gear is Down", kHudGreen);
    else
        out.gear.put("Gear is Up", kHudAmber);
    if (s.timerstall > 0.0) {
        cam_shake(s);
        out.stall.put("== STALL ==");
    } else {
        out.stall.put("");
    }
    if (env.game_speed == 2.0)
        out.time.put("TIME 2X", kHudAmber);
    else
        out.time.put("");
    out.flaps.put(
        kept_rounded(out.made.flaps, s.currentFlap, [&] { return "Flaps " + rounded_text(s.currentFlap); }));
    if (env.RadioCompassMode) {
        if (env.adf_tuned)
            out.beacon.put("ADF SET", kHudGreen);
        else
            out.beacon.put("ADF NOT SET", kHudAmber);
    } else {
        out.beacon.put("");
    }
    const double miles = miles_from_km(s.adfdistance);
    out.distance.put(kept_rounded(out.made.miles, miles, [&] { return rounded_text(miles) + " miles"; }),
                     kHudSand);
}

void hud_texts(const FlightState& s, double sea_level_y, FlightHudText& out) {
    if (s.avionicsFail) {
        out.data = "Spd :...\nRPM :...\nAlt :...\nHDG :...\n";
        out.top_set = false;
        return;
    }
    const double alt = feet_from_height(static_cast<double>(s.xform.origin.y) - sea_level_y);
    const double hdg = displayed_heading(s.hdg);
    const double percent = s.push * 100.0;
    FlightHudText::Made now;
    now.valid = true;
    now.knots = fmt3_figure(s.speedKNT);
    now.rpm = fmt3_figure(percent);
    rounded_figure(alt, now.altitude, now.altitude_finite);
    rounded_figure(hdg, now.heading, now.heading_finite);
    rounded_figure(percent, now.percent, now.percent_finite);
    if (!(now == out.made)) {
        // A "%3.0f" text is made again only when its figure changed.
        const bool had = out.made.valid;
        now.knots_text =
            had && now.knots == out.made.knots ? std::move(out.made.knots_text) : fmt3(s.speedKNT);
        now.rpm_text = had && now.rpm == out.made.rpm ? std::move(out.made.rpm_text) : fmt3(percent);
        const std::string& knots = now.knots_text;
        const std::string altitude = rounded_text(alt);
        const std::string heading = rounded_text(hdg);
        const std::string& rpm = now.rpm_text;
        const std::string whole_percent = rounded_text(percent);
        now.data.reserve(48);
        now.data.append("Spd :").append(knots).append(" Kts\nRPM :").append(rpm).append("%\nAlt :");
        now.data.append(altitude).append("\nHDG :").append(heading);
        now.top.reserve(48);
        now.top.append(knots).append(" Kts   ").append(altitude).append(" ft   ").append(heading);
        now.top.append(" deg    ").append(whole_percent).append("%");
        out.made = std::move(now);
    }
    out.data = out.made.data;
    out.top_set = true;
    out.top = out.made.top;
}

void check_list_ticks(FlightState& s, const FlightEnv& env, FlightEvents& ev) {
    const auto tick = [&](bool& flag, bool when, const char* name) {
        if (flag && when) {
            flag = false;
            ev.ticks.push_back(name);
        }
    };
    tick(s.ckPUSH, s.push > 0.8, "THRTUP");
    tick(s.ckGEAR, env.gearFlag == 1, "GEARUP");
    tick(s.ckOnAir, s.timer_onAir > 3.0, "TKOFF");
    // Near the tuned beacon and slow. With no beacon tuned the distance is
    // measured to a stale or zero position (the world origin), which says
    // nothing about the destination: the step waits for a beacon.
    tick(s.ckSPEED, env.adf_tuned && miles_from_km(s.adfdistance) < 50.0 && s.speedKNT < 300.0, "SPEED");
    tick(s.ckFLAP45, env.finalLeg && s.currentFlap == 45.0, "FLAP45");
    tick(s.ckGEARDW, env.finalLeg && env.gearFlag == 0, "GEARDW");
    tick(s.ckLANDED, env.finalLeg && s.timer_onAir == 0.0 && s.speedKPH < 45.0, "LANDED");
}

}  // namespace orvanta
