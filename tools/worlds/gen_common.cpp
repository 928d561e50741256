/*
 * Gives the world generators their shared tools: file output, repeatable noise and simple
 * painting. The Output writers make the target folder first, then write, and count a file in
 * written_ only once it has succeeded; png16() takes its bytes from encode_png16(). The noise
 * functions rest on hash01(), which depends on nothing but its coordinates and seed, whereas Rand
 * carries a state, so its results depend on the order of calls. The painting functions end in
 * blend_pixel(), which clips to the image and mixes by alpha.
 */
#include "gen_common.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <glm/vec2.hpp>

#include "orv/log.h"
#include "orv/render/color.h"

// The engine holds the stb_image_write implementation; only its declarations are needed here.
#include <stb_image_write.h>

namespace worldgen {

// --- output -------------------------------------------------------------------------

bool Output::prepare(const std::string& rel) const {
    // With an error code the call reports failure instead of throwing, and a folder that already
    // exists is no error.
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(full(rel)).parent_path(), ec);
    if (ec) {
        orv::log_error("worldgen: cannot make the folder of " + full(rel) + ": " + ec.message());
        return false;
    }
    return true;
}

bool Output::png(const std::string& rel, const orv::Image& image) const {
    if (!prepare(rel) || !image.save_png(full(rel))) return false;
    ++written_;
    return true;
}

bool Output::jpg(const std::string& rel, const orv::Image& image, int quality) const {
    if (!prepare(rel) || image.empty()) return false;
    // JPEG has no alpha: write the RGB channels only.
    std::vector<uint8_t> rgb(static_cast<size_t>(image.width()) * image.height() * 3);
    // The source has four bytes per pixel, the copy three. Alpha is dropped without blending, so a
    // transparent pixel shows whatever colour it stores.
    for (size_t i = 0, n = rgb.size() / 3; i < n; ++i)
        for (int c = 0; c < 3; ++c) rgb[i * 3 + c] = image.data()[i * 4 + c];
    if (!stbi_write_jpg(full(rel).c_str(), image.width(), image.height(), 3, rgb.data(), quality)) {
        orv::log_error("worldgen: cannot write " + full(rel));
        return false;
    }
    ++written_;
    return true;
}

bool Output::png16(const std::string& rel, int width, int height, const std::vector<uint16_t>& values) const {
    if (!prepare(rel)) return false;
    const std::vector<uint8_t> bytes = encode_png16(width, height, values);
    std::ofstream f(full(rel), std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open is caught here as well, because writing to an unopened stream leaves it in a
    // failed state.
    if (!f) {
        orv::log_error("worldgen: cannot write " + full(rel));
        return false;
    }
    ++written_;
    return true;
}

bool Output::text(const std::string& rel, const std::string& contents) const {
    if (!prepare(rel)) return false;
    // Binary mode keeps line ends as they are, so the bytes match on each platform.
    std::ofstream f(full(rel), std::ios::binary);
    f << contents;
    if (!f) {
        orv::log_error("worldgen: cannot write " + full(rel));
        return false;
    }
    ++written_;
    return true;
}

namespace {

// Table-driven CRC-32 as PNG requires it. The table is filled on the first call. The value is
// inverted on entry and on exit, so passing an earlier result as crc continues that checksum over
// further data.
uint32_t crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
    static uint32_t table[256];
    static bool ready = false;
    if (!ready) {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        ready = true;
    }
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Highest byte first, the order PNG uses: 0x01020304 is appended as 01 02 03 04.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
    put32(out, static_cast<uint32_t>(body.size()));
    // Taken after the length is written: the checksum covers the type and the body but not the
    // length, and the length counts the body alone.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    put32(out, crc32(out.data() + start, out.size() - start));
}

}  // namespace

// values holds width * height samples, row by row from the top. The pixel data is stored
// uncompressed, which needs no compressor but makes the file slightly larger than the raw samples.
std::vector<uint8_t> encode_png16(int width, int height, const std::vector<uint16_t>& values) {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    put32(ihdr, static_cast<uint32_t>(width));
    put32(ihdr, static_cast<uint32_t>(height));
    ihdr.insert(ihdr.end(), {16, 0, 0, 0, 0});  // 16-bit, grey, deflate, no filter set, no interlace
    chunk(out, "IHDR", ihdr);

    // Raw scanlines: filter byte 0, then big-endian samples.
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(height) * (1 + width * 2));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < width; ++x) {
            const uint16_t v = values[static_cast<size_t>(y) * width + x];
            raw.push_back(static_cast<uint8_t>(v >> 8));
            raw.push_back(static_cast<uint8_t>(v & 0xFF));
        }
    }
    // zlib stream of stored deflate blocks.
    std::vector<uint8_t> z = {0x78, 0x01};
    size_t pos = 0;
    do {
        // A stored block has a 16-bit length, so it holds at most 65535 bytes. With 70000 raw
        // bytes the loop writes blocks of 65535 and 4465, and just the second carries the
        // last-block flag.
        const size_t n = std::min<size_t>(65535, raw.size() - pos);
        const bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        // The length goes low byte first, followed by its bitwise complement, which decoders
        // check. This is the reverse of the byte order put32() writes.
        z.push_back(static_cast<uint8_t>(n & 0xFF));
        z.push_back(static_cast<uint8_t>(n >> 8));
        z.push_back(static_cast<uint8_t>(~n & 0xFF));
        z.push_back(static_cast<uint8_t>((~n >> 8) & 0xFF));
        z.insert(z.end(), raw.begin() + static_cast<long>(pos), raw.begin() + static_cast<long>(pos + n));
        pos += n;
    } while (pos < raw.size());
    // Adler-32 over the raw scanlines, not over the block headers; it closes the zlib stream,
    // highest byte first.
    uint32_t a = 1, b = 0;
    for (uint8_t c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    put32(z, (b << 16) | a);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});
    return out;
}

// --- deterministic randomness ---------------------------------------------------------

uint64_t mix64(uint64_t x) {
    // Unsigned arithmetic wraps by definition, so the result is the same everywhere. The added
    // constant keeps an input of 0 from coming out as 0.
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

double hash01(int64_t x, int64_t y, uint64_t seed) {
    // x is mixed before y is folded in, so swapping the coordinates gives another value. Negative
    // coordinates wrap to large unsigned ones and work too.
    const uint64_t h =
        mix64(mix64(static_cast<uint64_t>(x) * 0x9E3779B1ull ^ seed) ^ static_cast<uint64_t>(y));
    // The top 53 bits, as many as a double holds exactly, divided by 2^53: the result is at least
    // 0 and below 1.
    return static_cast<double>(h >> 11) * (1.0 / 9007199254740992.0);
}

double value_noise(double x, double y, uint64_t seed) {
    // floor, not truncation, keeps cells even across zero: x = -0.25 lies in cell -1 with tx =
    // 0.75.
    const double fx = std::floor(x), fy = std::floor(y);
    const auto ix = static_cast<int64_t>(fx), iy = static_cast<int64_t>(fy);
    const double tx = x - fx, ty = y - fy;
    // Quintic fade: smooth slopes across lattice lines.
    const double ux = tx * tx * tx * (tx * (tx * 6 - 15) + 10);
    const double uy = ty * ty * ty * (ty * (ty * 6 - 15) + 10);
    const double a = hash01(ix, iy, seed), b = hash01(ix + 1, iy, seed);
    const double c = hash01(ix, iy + 1, seed), d = hash01(ix + 1, iy + 1, seed);
    // Bilinear blend of the four corners; with ux = uy = 1 the terms cancel down to d. The next
    // line stretches 0..1 to -1..1.
    const double v = a + (b - a) * ux + (c - a) * uy + (a - b - c + d) * ux * uy;
    return v * 2.0 - 1.0;
}

double fbm(double x, double y, uint64_t seed, int octaves) {
    double sum = 0, amp = 0.5, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * value_noise(x, y, seed + static_cast<uint64_t>(o) * 101);
        norm += amp;
        amp *= 0.5;
        // Rotate a little between octaves so lattice lines do not line up.
        const double nx = x * 1.6 - y * 1.2, ny = x * 1.2 + y * 1.6;
        // Both new coordinates are computed from the old pair before either is replaced. The step
        // also doubles the frequency, since sqrt(1.6² + 1.2²) = 2.
        x = nx;
        y = ny;
    }
    return sum / norm;
}

double ridged(double x, double y, uint64_t seed, int octaves) {
    double sum = 0, amp = 0.5, norm = 0, weight = 1;
    for (int o = 0; o < octaves; ++o) {
        // Crests form where the noise crosses zero, and squaring narrows them. Each octave is
        // weighted by the one before, so fine detail gathers on the crests and fades in the
        // valleys: noise of 0.5 gives r = 0.25 and a next weight of 0.375.
        double r = 1.0 - std::abs(value_noise(x, y, seed + static_cast<uint64_t>(o) * 131));
        r = r * r * weight;
        weight = std::clamp(r * 1.5, 0.0, 1.0);
        sum += amp * r;
        norm += amp;
        amp *= 0.5;
        const double nx = x * 1.7 - y * 1.1, ny = x * 1.1 + y * 1.7;
        x = nx;
        y = ny;
    }
    return sum / norm;
}

uint64_t Rand::next() {
    // The state moves by a fixed odd step and only the returned copy is scrambled, so a given
    // start state replays the same sequence.
    state_ += 0x9E3779B97F4A7C15ull;
    uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rand::uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

int Rand::range_int(int lo, int hi_inclusive) {
    // An empty or single-value range returns lo without drawing, so the sequence does not advance.
    // Otherwise both ends can occur: for 3 to 7 the remainder 0..4 is added to 3.
    if (hi_inclusive <= lo) return lo;
    return lo + static_cast<int>(next() % static_cast<uint64_t>(hi_inclusive - lo + 1));
}

// --- colours ----------------------------------------------------------------------------

glm::vec4 hex(const char* text) { return orv::Color::from_hex(text); }

glm::vec4 mix(glm::vec4 a, glm::vec4 b, double t) {
    const float f = static_cast<float>(std::clamp(t, 0.0, 1.0));
    return a + (b - a) * f;
}

orv::Rgba8 to8(glm::vec4 c) { return orv::Color::to_rgba8(c); }

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

double smoothstep(double e0, double e1, double x) {
    // e0 and e1 must differ. With e0 above e1 the ramp falls instead: edges 10 and 0 at x = 2.5
    // give t = 0.75 and a result of about 0.84.
    const double t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

void blend_pixel(orv::Image& img, int x, int y, glm::vec4 c) {
    if (!img.in_bounds(x, y) || c.a <= 0) return;
    const glm::vec4 d = orv::Color::from_rgba8(img.pixel(x, y));
    const float a = c.a;
    glm::vec4 o;
    o.a = a + d.a * (1 - a);
    // Colours are not premultiplied, so the weighted sum is divided by the resulting alpha.
    // Half-opaque white over opaque black gives 0.5 grey at alpha 1; over a fully transparent
    // pixel the new colour stays unchanged.
    for (int i = 0; i < 3; ++i) o[i] = o.a > 0 ? (c[i] * a + d[i] * d.a * (1 - a)) / o.a : 0;
    img.set_pixel(x, y, to8(o));
}

void fill_rect(orv::Image& img, double x0, double y0, double x1, double y1, glm::vec4 c) {
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    // Rounds outwards, so a partly covered pixel is painted in full: x from 1.2 to 2.1 fills
    // columns 1 and 2. The corners may come in either order.
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
    const int ix1 = std::min(img.width(), static_cast<int>(std::ceil(x1)));
    const int iy1 = std::min(img.height(), static_cast<int>(std::ceil(y1)));
    for (int y = iy0; y < iy1; ++y)
        for (int x = ix0; x < ix1; ++x) blend_pixel(img, x, y, c);
}

void fill_circle(orv::Image& img, double cx, double cy, double r, glm::vec4 c) {
    const int y0 = static_cast<int>(std::floor(cy - r)), y1 = static_cast<int>(std::ceil(cy + r));
    const int x0 = static_cast<int>(std::floor(cx - r)), x1 = static_cast<int>(std::ceil(cx + r));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // A pixel belongs to the circle when its centre does. The loops are not clipped here;
            // blend_pixel() ignores what falls outside the image.
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            if (dx * dx + dy * dy <= r * r) blend_pixel(img, x, y, c);
        }
}

// Even-odd scanline fill: each row is cut at its pixel centres and painted between pairs of
// crossings, so concave outlines work and doubly enclosed areas stay open. The outline closes
// itself from the last point to the first.
void fill_polygon(orv::Image& img, const std::vector<glm::dvec2>& pts, glm::vec4 c) {
    if (pts.size() < 3) return;
    double ymin = pts[0].y, ymax = pts[0].y;
    for (const auto& p : pts) {
        ymin = std::min(ymin, p.y);
        ymax = std::max(ymax, p.y);
    }
    const int y0 = std::max(0, static_cast<int>(std::floor(ymin)));
    const int y1 = std::min(img.height() - 1, static_cast<int>(std::ceil(ymax)));
    std::vector<double> xs;
    for (int y = y0; y <= y1; ++y) {
        const double sy = y + 0.5;
        xs.clear();
        for (size_t i = 0; i < pts.size(); ++i) {
            const glm::dvec2 a = pts[i], b = pts[(i + 1) % pts.size()];
            // One end of the edge counts and the other does not, so a corner where the outline
            // passes through a row is one crossing, not two. Horizontal edges never match, which
            // also keeps the division below from dividing by zero.
            if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
                xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
            // Picks the pixels whose centres lie in the span: crossings at 2.3 and 5.6 paint
            // columns 2 to 5.
            const int xa = std::max(0, static_cast<int>(std::ceil(xs[i] - 0.5)));
            const int xb = std::min(img.width() - 1, static_cast<int>(std::floor(xs[i + 1] - 0.5)));
            for (int x = xa; x <= xb; ++x) blend_pixel(img, x, y, c);
        }
    }
}

void draw_line(orv::Image& img, double x0, double y0, double x1, double y1, double width, glm::vec4 c) {
    const glm::dvec2 a(x0, y0), b(x1, y1);
    glm::dvec2 d = b - a;
    const double len = std::sqrt(d.x * d.x + d.y * d.y);
    // A line without length has no direction to build a rectangle from, so it becomes a round dot
    // of the same width. Other lines have flat ends exactly at their end points.
    if (len <= 0) return fill_circle(img, x0, y0, width / 2, c);
    const glm::dvec2 n = glm::dvec2(-d.y, d.x) / len * (width / 2);
    fill_polygon(img, {a + n, b + n, b - n, a - n}, c);
}

}  // namespace worldgen

namespace worldgen {

double tile_noise(double x, double y, int period, uint64_t seed) {
    const double fx = std::floor(x), fy = std::floor(y);
    // The second modulo brings negative cells into range: with period 4, cell -1 becomes 3. Cells
    // one period apart thus share their corner values, which makes the pattern repeat without a
    // seam. period must be at least 1.
    const auto wrap = [period](int64_t v) { return ((v % period) + period) % period; };
    const int64_t ix = static_cast<int64_t>(fx), iy = static_cast<int64_t>(fy);
    const double tx = x - fx, ty = y - fy;
    const double ux = tx * tx * (3 - 2 * tx), uy = ty * ty * (3 - 2 * ty);
    const double a = hash01(wrap(ix), wrap(iy), seed), b = hash01(wrap(ix + 1), wrap(iy), seed);
    const double c = hash01(wrap(ix), wrap(iy + 1), seed), d = hash01(wrap(ix + 1), wrap(iy + 1), seed);
    return (a + (b - a) * ux + (c - a) * uy + (a - b - c + d) * ux * uy) * 2.0 - 1.0;
}

double tile_fbm(double x, double y, int period, uint64_t seed, int octaves) {
    double sum = 0, amp = 0.5, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * tile_noise(x, y, period, seed + static_cast<uint64_t>(o) * 57);
        norm += amp;
        amp *= 0.5;
        // Coordinates and period double together, so each octave still repeats over the same
        // stretch as the first. A turn between octaves, as in fbm(), would break the tiling.
        x *= 2;
        y *= 2;
        period *= 2;
    }
    return sum / norm;
}

}  // namespace worldgen
