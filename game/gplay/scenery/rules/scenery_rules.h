#pragma once
// The rules of the scenery components, free of nodes: who is shown at which
// camera distance, how big a light point looks, which detail level a mesh
// shows, how far the rain cone leans and how the terrain layer rides with the
// camera's altitude.
namespace orvanta::scenery {

// Shown exactly when proximity < d <= limit.
bool within_distance(double d, double proximity, double limit);

// Phones draw half as far.
double phone_distance(double distance, bool mobile);

// A light point grows with distance so that it stays a visible dot:
// (d x 0.00497 + 0.0503) / 5, limited to 0.1..10.
double light_point_scale(double d);

// What a three-level scenery object shows at distance d.
struct LodView {
    int mesh = -1;  // 0, 1 or 2; -1 for none
    bool plants = false;
    bool operator==(const LodView&) const = default;
};
LodView lod_view(double d, double l0, double l1, double l2, bool culling);

// A random cloud stays when its entry of the chance table is 50 or less.
bool cloud_stays(int chance_entry);

// The rain cone's lean about its x axis in degrees for the carrier's
// internal speed: 20 degrees at rest, 1.42 degrees more per knot, at most 70.
double rain_cone_tilt(double internal_speed);

// The terrain layer follows the camera rig only below this height, measured
// in the world's own coordinates (the floating origin does not move it).
constexpr double kTerrainFollowCeiling = 2000.0;
bool terrain_follows(double rig_height_in_world);
// The layer's offset from its remembered height for the rig's and sea
// level's heights in the world, the altLevel marker's height and the layer's
// level factor.
double terrain_offset(double rig_height, double sea_height, double alt_level_y, double level_factor);

// The flicker of a screen item: 0.85 after 0.65, 0.65 after anything else.
// Colours pass through 8-bit and float maths, so "is it 0.65" allows a
// small tolerance.
double flicker_next(double alpha);

// Screenshot mode: a release of the hide key hides the HUD and pauses, the
// next one brings it back. The pause is lifted only when this mode made it,
// so a game already paused by its exit panel stays paused.
struct ScreenshotPause {
    bool paused_by_us = false;
    struct Step {
        bool show_hud;
        bool set_paused;  // whether to change the tree's pause at all
        bool paused;      // the pause to set when set_paused
    };
    Step release(bool hud_visible, bool tree_paused);
};

}  // namespace orvanta::scenery
