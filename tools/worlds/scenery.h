#pragma once
// Scenery placed on a terrain: a town beside every airport (houses, blocks and
// towers) and the trees around the airports. Both become generated scene
// files that the world scenes instance, and the towns are also painted on the
// terrain's colour picture.
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "orv/value.h"
#include "terrain.h"

namespace worldgen {

struct Building {
    enum Kind { House, House2, Block, Tower };
    Kind kind = House;
    glm::dvec3 position{0};  // centre of the base, on the ground
    glm::dvec3 size{1};
    double yaw = 0;  // degrees
};

struct Tree {
    glm::dvec3 position{0};
    double yaw = 0;
    double scale = 1;
    int tint = 0;            // which of the greens
    bool broadleaf = false;  // a round crown instead of a pine's cone
};

// A straight piece of street between two town blocks, on the ground.
struct Road {
    glm::dvec3 a{0}, b{0};
    double width = 6;
};

struct Scenery {
    std::vector<Building> buildings;
    std::vector<Tree> trees;
    std::vector<Road> roads;
};

Scenery make_scenery(const Terrain& t, const orvanta::DataPlaces& places);

// "Assets/Maps/Terrain/<terrain>_towns.scene.json": one multi-copy mesh per
// building material under a Node3D "Towns" (houses with pitched roofs, flat
// roofed blocks and towers), and the streets as dark strips ("Roads").
orv::Value towns_scene(const Scenery& s);
// "Assets/Maps/Terrain/<terrain>_trees.scene.json": one multi-copy mesh "Trees"
// (pines) holding a second one, "Broadleaf"; the low frame-rate fallback frees both.
orv::Value trees_scene(const Scenery& s, const std::string& terrain);

std::string towns_scene_path(const std::string& terrain);
std::string trees_scene_path(const std::string& terrain);

}  // namespace worldgen
