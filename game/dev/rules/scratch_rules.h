#pragma once
// The scratch tests' rules without nodes: the calendar run, the per-flight
// values text, the input readout, the font ladder of the scroll check, and
// the angles, turns and shapes of the motion and geometry tests. Angles are
// in degrees unless a name says otherwise.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/data/career.h"
#include "game/text/rules/font_choice.h"

namespace orvanta {

// --- text and console -------------------------------------------------------------

// A real as the console writes it: whole values without decimals ("0", "1"),
// others with the digits they need ("0.5").
std::string scratch_number(double v);
// "(11, 11, 11)".
std::string scratch_point(glm::dvec3 p);
// "[1, 2, 3]".
std::string scratch_list(const std::vector<int>& v);
std::string scratch_list(const std::vector<glm::dvec3>& v);

// The calendar test: its own copy of the date, one day a second. step()
// returns the line to write when a day has passed.
struct ScratchCalendar {
    GameDate date;
    double counter = 0;
    std::string first_line() const { return date_text(date); }
    std::optional<std::string> step(double dt);
};

// The per-flight values shown by the empty-scene test, nine lines.
struct FlightValuesView {
    std::string map_selected;
    int route_selected = 0;
    std::vector<int> fleetRoutes, fleetList;
    std::string END, START;  // of the selected route ("" when there is none)
    int playerinFleet = 0, plane_selected = 0, arrayIDX = 0;
};
std::string flight_values_text(const FlightValuesView& v);

// The input test: the raw strengths of "left" and "right", then the
// connected pads, without separators ("01[]").
std::string input_readout(float left, float right, const std::vector<int>& pads);

// The scroll check's ladder: Pix28, Pix22, Pix20, Pix18, Pix16; any other
// font (Pix16 itself included) has no next step.
std::optional<fonts::Slot> scroll_ladder_next(fonts::Slot slot);

// --- motion and geometry -------------------------------------------------------------

// The course between two points on the ground plane: a = the direction from
// Q to P, atan2(P.z - Q.z, P.x - Q.x) in degrees; a - 90 for a in (90, 180),
// else 270 + a.
double angulo_course(glm::dvec3 p, glm::dvec3 q);

// The yaw that points +z from `from` at `to` across the ground plane
// (radians); nullopt when they share an (x, z) point.
std::optional<double> look_at_yaw(glm::dvec3 from, glm::dvec3 to);

// rotateTowards: the facing yaw 90 - atan2(dz, dx) from the body to the target.
double facing_yaw(glm::dvec3 body, glm::dvec3 target);
// One frame of easing the yaw toward the facing yaw.
double ease_yaw(double yaw, double facing, double dt);

// rotateTowards2: a turn by the shorter side with a smoothed rate, banking.
struct TurnTowards {
    double turning_yaw = 0;
    double rate = 0;
    bool right = true;
    // `current_yaw` is the body's yaw now; returns the body's rotation
    // (0, turning yaw, bank) after the frame.
    glm::dvec3 step(glm::dvec3 body, glm::dvec3 target, double current_yaw, double dt);
};

// polygonTrail: n points (r sin(2 pi k / n), r cos(2 pi k / n)).
std::vector<glm::vec2> circle_outline(double radius, int resolution);

// The ribbon of 3 segments from `start` toward `end`, 8 units wide: the
// triangle strip's 8 vertices (positions and texture coordinates).
struct RibbonVertex {
    glm::vec3 position;
    glm::vec2 uv;
};
std::vector<RibbonVertex> ribbon_strip(glm::vec3 start, glm::vec3 end);

// testeLerp: one frame of the move toward the target.
glm::dvec3 lerp_step(glm::dvec3 obj, glm::dvec3 target, double dt);

}  // namespace orvanta
