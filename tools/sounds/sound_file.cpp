/*
 * Encodes float samples to WAV or Ogg Vorbis through libsndfile, reporting failures on stderr and
 * as a false return. Both writers work on path + ".tmp" and hand over to finish() as their last
 * step, so the final name appears after all the data is written. The Ogg path has an extra pass:
 * once the encoder has closed the file, its bytes are read back, set_ogg_serial() patches the
 * pages in memory, and the result overwrites the temporary file. An error before the rename leaves
 * whatever stood at the final path untouched.
 */
#include "sound_file.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace soundgen {

namespace {

constexpr int kRate = 44100;
// libsndfile's Vorbis writer fails on very large single writes; feed it in blocks.
constexpr size_t kBlockFrames = 4096;

// Returns false in every case, so a caller can report and leave with one return statement.
bool fail(const std::string& what) {
    std::fprintf(stderr, "orv_soundgen: %s\n", what.c_str());
    return false;
}

// The temporary name differs from the target by its suffix alone, so both lie in one folder and
// the rename replaces an older file without copying data.
bool finish(const std::string& tmp, const std::string& path) {
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) return fail("cannot rename " + tmp + ": " + ec.message());
    return true;
}

// The checksum Ogg prescribes: a CRC-32 taken from the top bit down, starting at zero and with no
// final inversion. The common zlib CRC-32 is bit-reflected and inverted, so it cannot stand in
// here.
uint32_t ogg_crc(const uint8_t* data, size_t n) {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    uint32_t crc = 0;
    for (size_t i = 0; i < n; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ data[i]) & 0xff];
    return crc;
}

}  // namespace

bool write_wav(const std::string& path, const std::vector<float>& mono) {
    const std::string tmp = path + ".tmp";
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(tmp.c_str(), SFM_WRITE, &info);
    if (!f) return fail("cannot write " + tmp + ": " + sf_strerror(nullptr));
    // Samples beyond -1..1 are held at full scale; without this the conversion to 16-bit integers
    // can wrap a loud peak round to the opposite sign.
    sf_command(f, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    const sf_count_t n = sf_writef_float(f, mono.data(), static_cast<sf_count_t>(mono.size()));
    sf_close(f);
    if (n != static_cast<sf_count_t>(mono.size())) return fail("short write to " + tmp);
    return finish(tmp, path);
}

bool write_ogg(const std::string& path, const std::vector<float>& left, const std::vector<float>& right,
               double quality) {
    const std::string tmp = path + ".tmp";
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 2;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* f = sf_open(tmp.c_str(), SFM_WRITE, &info);
    if (!f) return fail("cannot write " + tmp + ": " + sf_strerror(nullptr));
    // The quality has to be set before the first samples are written, since the encoder is
    // configured by then.
    sf_command(f, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
    std::vector<float> block(kBlockFrames * 2);
    // The shorter channel sets the length; the extra tail of the longer one is dropped.
    const size_t frames = std::min(left.size(), right.size());
    bool ok = true;
    for (size_t at = 0; at < frames && ok; at += kBlockFrames) {
        // The last block may be short: 10000 frames go out as 4096, 4096 and 1808.
        const size_t n = std::min(kBlockFrames, frames - at);
        for (size_t i = 0; i < n; ++i) {
            block[2 * i] = left[at + i];
            block[2 * i + 1] = right[at + i];
        }
        ok = sf_writef_float(f, block.data(), static_cast<sf_count_t>(n)) == static_cast<sf_count_t>(n);
    }
    // Closing makes the encoder flush its last pages, so the file must not be read back before
    // this.
    sf_close(f);
    if (!ok) return fail("short write to " + tmp);

    std::vector<uint8_t> bytes;
    {
        std::ifstream in(tmp, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The serial comes from the file's name, so each track keeps its own.
    uint32_t serial = 2166136261u;
    // FNV-1a over the file name without its folder: renaming a track changes its serial, moving it
    // does not.
    for (char c : std::filesystem::path(path).filename().string())
        serial = (serial ^ static_cast<uint8_t>(c)) * 16777619u;
    if (!set_ogg_serial(bytes, serial)) return fail(tmp + " is not a well-formed Ogg file");
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) return fail("cannot rewrite " + tmp);
    }
    return finish(tmp, path);
}

// Edits the pages in place, so a false return can leave earlier pages already changed. Empty data
// returns true.
bool set_ogg_serial(std::vector<uint8_t>& file, uint32_t serial) {
    size_t at = 0;
    while (at < file.size()) {
        // Page header: "OggS", version, flags, granule (8), serial (4), sequence (4),
        // checksum (4), segment count, then the segment table.
        if (file.size() - at < 27 || std::string(file.begin() + static_cast<long>(at),
                                                 file.begin() + static_cast<long>(at) + 4) != "OggS")
            return false;
        const size_t segments = file[at + 26];
        if (file.size() - at < 27 + segments) return false;
        size_t body = 0;
        // The body length is the sum of the segment table: two segments of 255 and 10 give a body
        // of 265 and a page of 27 + 2 + 265 = 294 bytes.
        for (size_t i = 0; i < segments; ++i) body += file[at + 27 + i];
        const size_t page = 27 + segments + body;
        if (file.size() - at < page) return false;
        for (int i = 0; i < 4; ++i) {
            file[at + 14 + i] = static_cast<uint8_t>(serial >> (8 * i));
            // The checksum covers its own field as zeros, so these bytes must be cleared before
            // ogg_crc() runs over the page.
            file[at + 22 + i] = 0;
        }
        const uint32_t crc = ogg_crc(file.data() + at, page);
        for (int i = 0; i < 4; ++i) file[at + 22 + i] = static_cast<uint8_t>(crc >> (8 * i));
        at += page;
    }
    return true;
}

}  // namespace soundgen
