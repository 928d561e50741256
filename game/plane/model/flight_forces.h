#pragma once
// The force step of the player's flight model: throttle, attitude, flaps and
// altitude become a new speed, the lift and vertical force of the move, the
// stall speed by altitude and the pitch and roll rate limits. The model is
// not aerodynamic: forces are in the units of the aircraft record's weight
// and thrust, speeds in km/h or internal units, and every constant below is
// part of how the game flies.
#include "game/plane/model/flight_state.h"

namespace orvanta {

// Wing loading and thrust-to-weight ratio from the values the state holds now
// (at set-up, before the record is read: the code defaults).
void calc_turn_factors(FlightState& s);
// Base pitch rate in degrees per second: 360 / ((1200 / tw + wl / 4) / 2 x 0.02).
double base_turn_rate_deg(double wl, double tw);
// 0.2 at rest, 1 at the best-turn speed, back to 0.2 at twice it and beyond.
double turn_speed_factor(double kph, double conerSpeed);
// Stall speed in km/h at an altitude in feet: stlSPD x (1 + alt / 20000),
// limited to 0.88 .. 4 x stlSPD.
double stall_speed_at(double alt_feet, double stlSPD);
// Top speed in km/h: 0.05 x alt + sMaxLW, limited to sMaxLW .. sMaxHI.
double top_speed_at(double alt_feet, double sMaxLW, double sMaxHI);
// Turn rate caused by a bank (radians, positive right): -beta / 8 with the
// bank folded back beyond 90 degrees and limited to +-0.7.
double pitch2_from_roll(double roll_radians);
// Rollcurva at wingSpan / 40; without a curve, a plain line from 1.2 rad/s
// (small wings) down to 0.6 (span 40 and more).
double roll_curve_at(const FlightCurves& curves, double wingSpan);

// The force step (calcParameters). `sea_level_y` is the height of SeaLevel
// in World space; reads the attitude from s.xform and the body tilt from s.cg_pitch.
void calc_parameters(FlightState& s, double sea_level_y, double dt);
// The roll-rate limit (calcRollRAte); phones keep it within 0.05..0.5 rad/s
// (the December copy keeps 0.05..4 on every platform).
void calc_roll_rate(FlightState& s, bool mobile);

}  // namespace orvanta
