/*
 * Holds pixels in memory as tightly packed rows, either four bytes per pixel or a single alpha
 * byte, and moves them to and from image files through stb. Decoding always ends in four channels;
 * single-channel images come from alpha() and from to_palette, which stores palette indices in
 * them. The drawing methods clip to the image, and pixel and set_pixel translate between the two
 * layouts, which blit relies on when source and target differ. Failures to load or save are logged
 * and reported as an empty image or false.
 */
#include "orv/render/image.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "orv/log.h"

// The one translation unit that holds the stb implementations. Their own
// warnings are not ours to fix.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_FAILURE_USERMSG
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace orv {

// A width or height of zero or less leaves the image as default-constructed, with no pixels
// allocated.
Image::Image(int width, int height, Rgba8 fill_color) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    pixels_.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    fill(fill_color);
}

// With a bad size the result is a plain default image, since the single channel is set only after
// the check.
Image Image::alpha(int width, int height, uint8_t fill) {
    Image img;
    if (width <= 0 || height <= 0) return img;
    img.width_ = width;
    img.height_ = height;
    img.channels_ = 1;
    img.pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), fill);
    return img;
}

Image Image::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log_error("Image: cannot open \"" + path + "\"");
        return {};
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return load_from_memory(bytes.data(), bytes.size(), path);
}

Image Image::load_from_memory(const void* data, size_t size, std::string_view name) {
    // stb takes the length as an int, so larger buffers are refused before the cast below could
    // change the value.
    if (data == nullptr || size == 0 || size > static_cast<size_t>(INT32_MAX)) {
        log_error("Image: no image data in \"" + std::string(name) + "\"");
        return {};
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb expand every image to RGBA; channels receives the file's own count and
    // is not used.
    stbi_uc* decoded = stbi_load_from_memory(static_cast<const stbi_uc*>(data), static_cast<int>(size), &w,
                                             &h, &channels, 4);
    if (decoded == nullptr) {
        log_error("Image: cannot decode \"" + std::string(name) + "\": " + stbi_failure_reason());
        return {};
    }
    Image img;
    img.width_ = w;
    img.height_ = h;
    img.pixels_.assign(decoded, decoded + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // The pixels were copied into the vector above, so stb's buffer goes back through stb's own
    // free function.
    stbi_image_free(decoded);
    return img;
}

// Only the header is parsed, so a true result does not promise that the pixels will decode.
bool Image::read_size(const std::string& path, int& width, int& height) {
    int channels = 0;
    if (stbi_info(path.c_str(), &width, &height, &channels) == 0 || width <= 0 || height <= 0) {
        log_error("Image: cannot read \"" + path +
                  "\": " + (stbi_failure_reason() ? stbi_failure_reason() : "?"));
        return false;
    }
    return true;
}

namespace {
// The context is the vector handed to stb's writer; appending keeps the bytes in order however
// many calls deliver them.
void append_bytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* p = static_cast<const uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}
}  // namespace

std::vector<uint8_t> Image::encode_png() const {
    std::vector<uint8_t> out;
    if (empty()) return out;
    if (is_alpha()) {
        // Saved as it reads: white with the stored alpha.
        Image rgba(width_, height_);
        rgba.blit(*this, 0, 0);
        // The copy has four channels, so this recursion goes only one level deep.
        return rgba.encode_png();
    }
    // The last argument is the row stride in bytes. A failed write gives an empty vector, which
    // save_png treats as an error.
    if (stbi_write_png_to_func(append_bytes, &out, width_, height_, 4, pixels_.data(), width_ * 4) == 0)
        out.clear();
    return out;
}

bool Image::save_png(const std::string& path) const {
    if (empty()) {
        log_error("Image: refusing to save an empty image to \"" + path + "\"");
        return false;
    }
    const std::vector<uint8_t> png = encode_png();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (png.empty() || !out) {
        log_error("Image: cannot write \"" + path + "\"");
        return false;
    }
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes the buffered bytes, so a full disk can still show in the stream state tested
    // next.
    out.close();
    if (!out) {
        log_error("Image: cannot write \"" + path + "\"");
        return false;
    }
    return true;
}

// Outside the image this reads as transparent black, and a single-channel pixel reads as white
// with its alpha. In an image 10 wide, (3, 2) is pixel 2 * 10 + 3 = 23, which starts at byte 92 in
// RGBA.
Rgba8 Image::pixel(int x, int y) const {
    if (!in_bounds(x, y)) return Rgba8(0, 0, 0, 0);
    if (is_alpha()) return Rgba8(255, 255, 255, pixels_[static_cast<size_t>(y) * width_ + x]);
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return Rgba8(p[0], p[1], p[2], p[3]);
}

// Writes outside the image are dropped; a single-channel image keeps only c.a and ignores the
// colour.
void Image::set_pixel(int x, int y, Rgba8 c) {
    if (!in_bounds(x, y)) return;
    if (is_alpha()) {
        pixels_[static_cast<size_t>(y) * width_ + x] = c.a;
        return;
    }
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Image::fill(Rgba8 c) { fill_rect(0, 0, width_, height_, c); }

void Image::fill_rect(int x, int y, int w, int h, Rgba8 c) {
    // The rectangle is cut to the image: x = -2 with w = 5 fills columns 0 to 2.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
    // An empty width must stop here, because x1 - x0 becomes an unsigned size below. An empty
    // height needs no test, as the row loop then does not run.
    if (x1 <= x0) return;
    for (int yy = y0; yy < y1; ++yy) {
        if (is_alpha()) {
            std::memset(&pixels_[static_cast<size_t>(yy) * width_ + x0], c.a, static_cast<size_t>(x1 - x0));
            continue;
        }
        uint8_t* p = &pixels_[(static_cast<size_t>(yy) * width_ + x0) * 4];
        for (int xx = x0; xx < x1; ++xx, p += 4) {
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
}

// Copies pixels as they are, alpha included, without blending. Target (xx, yy) takes source (xx -
// x, yy - y), so with x = -3 target column 0 takes source column 3.
void Image::blit(const Image& src, int x, int y) {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + src.width_, width_), y1 = std::min(y + src.height_, height_);
    if (x1 <= x0) return;
    // Differing layouts go pixel by pixel: alpha to RGBA gives white with that alpha, RGBA to
    // alpha keeps the alpha alone.
    if (src.channels_ != channels_) {
        for (int yy = y0; yy < y1; ++yy)
            for (int xx = x0; xx < x1; ++xx) set_pixel(xx, yy, src.pixel(xx - x, yy - y));
        return;
    }
    const auto n = static_cast<size_t>(channels_);
    for (int yy = y0; yy < y1; ++yy) {
        const uint8_t* s = &src.pixels_[(static_cast<size_t>(yy - y) * src.width_ + (x0 - x)) * n];
        uint8_t* d = &pixels_[(static_cast<size_t>(yy) * width_ + x0) * n];
        std::memcpy(d, s, static_cast<size_t>(x1 - x0) * n);
    }
}

// Palette entries stand in order of first appearance. On false both outputs are empty: for a
// single-channel or empty image, or when there are more than max_colours colours.
bool Image::to_palette(Image& indices, std::vector<Rgba8>& palette, size_t max_colours) const {
    indices = Image();
    palette.clear();
    // Indices are stored as single bytes, so no more than 256 colours can be addressed.
    max_colours = std::min<size_t>(max_colours, 256);
    if (channels_ != 4 || empty()) return false;
    // Open addressing over the packed colours; 1024 slots keep it at most a
    // quarter full. Neighbouring pixels mostly share a colour, so the last
    // one found is tried first.
    constexpr uint32_t kSlots = 1024;
    std::vector<uint32_t> keys(kSlots);
    // A place of -1 marks a free slot. The key cannot do that, since 0 is also the key of a
    // transparent black pixel.
    std::vector<int16_t> place(kSlots, -1);
    Image out = alpha(width_, height_);
    const size_t count = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    const uint8_t* src = pixels_.data();
    uint8_t* dst = out.pixels_.data();
    uint32_t last_key = 0;
    int last_place = -1;
    for (size_t i = 0; i < count; ++i, src += 4) {
        uint32_t key = 0;
        std::memcpy(&key, src, 4);
        // The test for last_place makes the first pixel go through the table even when its key is
        // 0, the starting value of last_key.
        if (key != last_key || last_place < 0) {
            uint32_t slot = (key * 2654435761u) >> 22;  // top 10 bits: 0..1023
            while (place[slot] >= 0 && keys[slot] != key) slot = (slot + 1) & (kSlots - 1);
            if (place[slot] < 0) {
                // The limit is checked only when a new colour turns up, so an image with exactly
                // max_colours colours succeeds.
                if (palette.size() == max_colours) {
                    palette.clear();
                    return false;
                }
                keys[slot] = key;
                place[slot] = static_cast<int16_t>(palette.size());
                palette.emplace_back(src[0], src[1], src[2], src[3]);
            }
            last_key = key;
            last_place = place[slot];
        }
        dst[i] = static_cast<uint8_t>(last_place);
    }
    indices = std::move(out);
    return true;
}

// Swaps rows from the outside in. With height 5, rows 0 and 4 and rows 1 and 3 trade places, and
// row 2 stays.
void Image::flip_vertical() {
    const size_t row = static_cast<size_t>(width_) * static_cast<size_t>(channels_);
    for (int y = 0; y < height_ / 2; ++y) {
        std::swap_ranges(pixels_.begin() + static_cast<std::ptrdiff_t>(y * row),
                         pixels_.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         pixels_.begin() + static_cast<std::ptrdiff_t>((height_ - 1 - y) * row));
    }
}

// The old pixels keep their place at the top left; a smaller canvas crops them, and a larger one
// shows fill_color in the new area.
void Image::resize_canvas(int width, int height, Rgba8 fill_color) {
    Image bigger = is_alpha() ? alpha(width, height, fill_color.a) : Image(width, height, fill_color);
    bigger.blit(*this, 0, 0);
    *this = std::move(bigger);
}

}  // namespace orv
