#pragma once
// Shared helpers of the world asset generator: output files, deterministic
// noise and random draws, colours. Everything here is a pure function of its
// arguments, so the generated files are the same on every run.
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "orv/render/image.h"

namespace worldgen {

// --- output -------------------------------------------------------------------------
// Every file goes under one output root (the build's content-gen folder);
// paths are content paths ("Assets/UI/Maps/Scena.png"). Folders are made as needed.
class Output {
public:
    explicit Output(std::string root) : root_(std::move(root)) {}
    const std::string& root() const { return root_; }
    std::string full(const std::string& rel) const { return root_ + "/" + rel; }

    bool png(const std::string& rel, const orv::Image& image) const;
    bool jpg(const std::string& rel, const orv::Image& image, int quality = 90) const;
    // A 16-bit grey PNG (the format heightmap meshes read at full precision).
    bool png16(const std::string& rel, int width, int height, const std::vector<uint16_t>& values) const;
    bool text(const std::string& rel, const std::string& contents) const;
    // Number of files written so far (reported at the end).
    int written() const { return written_; }

private:
    bool prepare(const std::string& rel) const;
    std::string root_;
    mutable int written_ = 0;
};

// The bytes of a 16-bit grey PNG, stored without compression (no zlib needed).
std::vector<uint8_t> encode_png16(int width, int height, const std::vector<uint16_t>& values);

// --- deterministic randomness ---------------------------------------------------------
uint64_t mix64(uint64_t x);
// 0..1 from integer lattice coordinates and a seed.
double hash01(int64_t x, int64_t y, uint64_t seed);

// Smooth value noise in -1..1 with unit lattice spacing.
double value_noise(double x, double y, uint64_t seed);
// Fractal sum of `octaves` noise layers, halving amplitude and doubling
// frequency; about -1..1.
double fbm(double x, double y, uint64_t seed, int octaves = 5);
// Ridged noise in 0..1: sharp crests where the noise crosses zero.
double ridged(double x, double y, uint64_t seed, int octaves = 5);

// Small deterministic random stream (splitmix64).
class Rand {
public:
    explicit Rand(uint64_t seed) : state_(seed) {}
    uint64_t next();
    double uniform();  // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    int range_int(int lo, int hi_inclusive);  // [lo, hi]

private:
    uint64_t state_;
};

// --- colours ----------------------------------------------------------------------------
glm::vec4 hex(const char* text);
glm::vec4 mix(glm::vec4 a, glm::vec4 b, double t);
orv::Rgba8 to8(glm::vec4 c);
double clamp01(double v);
double smoothstep(double e0, double e1, double x);

// Filled shapes on an image, with alpha blending (generated art only).
void blend_pixel(orv::Image& img, int x, int y, glm::vec4 c);
void fill_rect(orv::Image& img, double x0, double y0, double x1, double y1, glm::vec4 c);
void fill_circle(orv::Image& img, double cx, double cy, double r, glm::vec4 c);
// Convex or concave polygon by even-odd scanlines.
void fill_polygon(orv::Image& img, const std::vector<glm::dvec2>& pts, glm::vec4 c);
void draw_line(orv::Image& img, double x0, double y0, double x1, double y1, double width, glm::vec4 c);

}  // namespace worldgen

namespace worldgen {

// Value noise that repeats every `period` lattice cells in x and y
// (tileable pictures), and its fractal sum (octaves double the period).
double tile_noise(double x, double y, int period, uint64_t seed);
double tile_fbm(double x, double y, int period, uint64_t seed, int octaves = 4);

}  // namespace worldgen
