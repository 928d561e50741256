// orv_worldgen: draws the flight worlds' generated assets into the build's
// content-gen folder: terrain heightmaps (mesh and collision), the terrain's
// colour picture and the in-flight map picture; the sky, cloud, city and
// runway pictures; the aircraft liveries and thumbnails.
//
//   orv_worldgen OUT terrain NAME        one terrain (see game/managers/world_maps)
//   orv_worldgen OUT textures            sky, clouds, houses, runways, ground details
//   orv_worldgen OUT aircraft SRC NAME   liveries and thumbnails of one aircraft folder,
//                                        read from the content folder SRC
//   orv_worldgen OUT crew                the crew figures seated in the cockpits
//   orv_worldgen OUT office              the office screen's room
// Output is deterministic: the same files on every run.
#include <cstdio>
#include <string>

#include "aircraft_art.h"
#include "airfield.h"
#include "crew_figures.h"
#include "game/data/airports.h"
#include "game/managers/world_maps.h"
#include "gen_common.h"
#include "maps.h"
#include "office_room.h"
#include "orv/log.h"
#include "scenery.h"
#include "terrain.h"
#include "textures.h"

namespace {

int usage() {
    std::fputs(
        "usage: orv_worldgen OUT terrain NAME | OUT textures | OUT aircraft SRC NAME | OUT crew | OUT "
        "office\n",
        stderr);
    return 2;
}

bool write_terrain(const worldgen::Output& out, const std::string& name) {
    const orvanta::DataPlaces places;
    const worldgen::Terrain t = worldgen::make_terrain(name, places);
    const std::vector<uint16_t> values = t.encoded();
    bool ok = out.png16(orvanta::terrain_height_path(name), t.samples, t.samples, values);
    // The collision shape reads the same values from the red (high byte) and green (low byte) channels.
    orv::Image rg(t.samples, t.samples);
    for (int r = 0; r < t.samples; ++r)
        for (int c = 0; c < t.samples; ++c) {
            const uint16_t v = values[static_cast<size_t>(r) * t.samples + c];
            rg.set_pixel(c, r, orv::Rgba8(v >> 8, v & 0xFF, 0, 255));
        }
    ok = out.png(orvanta::terrain_collision_path(name), rg) && ok;
    const worldgen::Scenery scenery = worldgen::make_scenery(t, places);
    orv::Image albedo = worldgen::draw_albedo(t, 2048);
    worldgen::paint_towns(albedo, t, scenery);
    ok = out.png(orvanta::terrain_albedo_path(name), albedo) && ok;
    orv::Image map = worldgen::draw_map_picture(t);
    worldgen::paint_towns(map, t, scenery);
    ok = out.png(orvanta::map_picture_path(name), map) && ok;
    ok = out.text(worldgen::towns_scene_path(name), worldgen::towns_scene(scenery).dump()) && ok;
    ok = out.text(worldgen::trees_scene_path(name), worldgen::trees_scene(scenery, name).dump()) && ok;
    for (const auto& m : orvanta::world_maps())
        if (m.terrain == name)
            ok = out.text(worldgen::runway_numbers_scene_path(m.scene),
                          worldgen::runway_numbers_scene(m.scene, places).dump()) &&
                 ok;
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const worldgen::Output out(argv[1]);
    const std::string what = argv[2];
    bool ok = false;
    if (what == "terrain" && argc == 4) {
        ok = write_terrain(out, argv[3]);
    } else if (what == "textures" && argc == 3) {
        ok = worldgen::write_textures(out);
    } else if (what == "aircraft" && argc == 5) {
        ok = worldgen::write_aircraft_art(out, argv[3], argv[4]);
    } else if (what == "crew" && argc == 3) {
        ok = worldgen::write_crew_figures(out);
    } else if (what == "office" && argc == 3) {
        ok = worldgen::write_office_room(out);
    } else {
        return usage();
    }
    if (!ok) {
        orv::log_error("orv_worldgen: " + what + " failed");
        return 1;
    }
    return 0;
}
