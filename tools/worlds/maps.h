#pragma once
// Pictures drawn from a terrain: the in-flight map (one pixel per 100 world
// units, the world origin at the centre) and the colour picture draped over
// the terrain mesh.
#include "orv/render/image.h"
#include "scenery.h"
#include "terrain.h"

namespace worldgen {

// Colour of the ground at a height (sea below 0), for a terrain's palette.
glm::vec4 ground_colour(const std::string& terrain, double height);

// width = height = 2 * half_size / 100 pixels; pixel (i, j) shows the world
// point (i * 100 - half, j * 100 - half) .. +100.
orv::Image draw_map_picture(const Terrain& t);
// `size` pixels per side over the whole terrain, top-left = (-half, -half).
orv::Image draw_albedo(const Terrain& t, int size);
// Streets and roofs of the towns, seen from above, on a colour picture of the terrain.
void paint_towns(orv::Image& img, const Terrain& t, const Scenery& s);

}  // namespace worldgen
