#pragma once
// A CPU image: RGBA8 (or, for coverage masks such as font atlases, one alpha
// byte a pixel), rows top-down, no padding. Loading and saving never throw: a
// missing or undecodable file gives an empty image and one log line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "orv/render/color.h"

namespace orv {

class Image {
public:
    Image() = default;
    Image(int width, int height, Rgba8 fill = Rgba8(0, 0, 0, 0));
    // A single-channel image: each pixel is white with this alpha. pixel()
    // reads it as Rgba8(255, 255, 255, a); writes keep only the alpha.
    static Image alpha(int width, int height, uint8_t fill = 0);

    // PNG, JPEG and the other formats stb_image reads; converted to RGBA8.
    static Image load(const std::string& path);
    // `name` only labels the log line when decoding fails.
    static Image load_from_memory(const void* data, size_t size, std::string_view name = "<memory>");

    // The size of a picture file from its header alone, without decoding
    // it; false (and one log line) when the file is missing or unreadable.
    static bool read_size(const std::string& path, int& width, int& height);

    // Writes a PNG; false (and one log line) on failure or for an empty image.
    bool save_png(const std::string& path) const;
    // The PNG file's bytes (empty for an empty image).
    std::vector<uint8_t> encode_png() const;

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    // Bytes per pixel: 4 (RGBA8) or 1 (alpha only).
    int channels() const { return channels_; }
    bool is_alpha() const { return channels_ == 1; }

    // Outside the image: get gives transparent black, set does nothing.
    Rgba8 pixel(int x, int y) const;
    void set_pixel(int x, int y, Rgba8 c);
    bool in_bounds(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    void fill(Rgba8 c);
    // Fills the part of the rectangle that lies inside the image.
    void fill_rect(int x, int y, int w, int h, Rgba8 c);
    // Copies `src` with its top-left at (x, y), clipped to this image (no
    // blending; between formats each pixel goes through pixel()/set_pixel()).
    void blit(const Image& src, int x, int y);
    void flip_vertical();
    // Same pixels in a larger or smaller canvas of the same format (new area
    // filled with `fill`).
    void resize_canvas(int width, int height, Rgba8 fill = Rgba8(0, 0, 0, 0));

    // An RGBA8 image of few colours as one byte a pixel: `indices` (a
    // single-channel image of the same size) holds each pixel's place in
    // `palette`, the colours in order of first appearance. False, with both
    // left empty, when the image holds more than `max_colours` colours (at
    // most 256) or is not RGBA8.
    bool to_palette(Image& indices, std::vector<Rgba8>& palette, size_t max_colours = 256) const;

    const uint8_t* data() const { return pixels_.data(); }
    uint8_t* data() { return pixels_.data(); }
    size_t byte_size() const { return pixels_.size(); }

    friend bool operator==(const Image& a, const Image& b) {
        return a.width_ == b.width_ && a.height_ == b.height_ && a.channels_ == b.channels_ &&
               a.pixels_ == b.pixels_;
    }

private:
    int width_ = 0;
    int height_ = 0;
    int channels_ = 4;
    std::vector<uint8_t> pixels_;
};

}  // namespace orv
