#pragma once
// Rules of the screen markers that follow points of the 3D world, without
// nodes: when a distance-limited mark shows, and how the sun glare fades,
// turns and shrinks away from the view's centre.
namespace orvanta {

// Default reach of a distance-limited mark, in world units.
inline constexpr double kMarkDistanceLimit = 3000.0;
// How often a distance-limited mark looks again, in seconds of physics time.
inline constexpr double kMarkInterval = 0.025;

struct MarkInputs {
    bool on_screen = false;  // the point is in view (and not behind the ground)
    double distance = 0.0;   // from the current camera, world units
    double near_limit = 0.0;
    double far_limit = kMarkDistanceLimit;
    bool ativo = true;   // the owner lets this mark show
    bool hud_on = true;  // the player has the cockpit interface on
};
// A mark shows only on screen, farther than the near limit and no farther
// than the distance limit, while it is active and the interface is on.
bool mark_shown(const MarkInputs& in);

// The sun glare at `d` pixels of the 3D view from the view's centre.
struct GlareLook {
    float opacity = 0.0f;   // 0..0.2
    float rotation = 0.0f;  // degrees
    float size = 1.0f;      // scale factor 0.7..1
};
inline constexpr double kGlareTurnDivisor = 4.0;
GlareLook sun_glare(double d, double turn_divisor = kGlareTurnDivisor);

}  // namespace orvanta
