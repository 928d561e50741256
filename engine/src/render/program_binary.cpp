/*
 * Packs a driver's program binary into a self-describing byte string and unpacks it again, without
 * touching GL or the file system. A file consists of a magic text, the source hash, the driver
 * text with its length, the format, the data length, a checksum and then the data. The reader
 * walks the fields in the order the writer put them, so both must change together, and any
 * mismatch yields no binary.
 */
#include "orv/render/program_binary.h"

#include <cstdio>

namespace orv {

namespace {

constexpr std::string_view kMagic = "ORVPROG1";

// Lowest byte first whatever the machine: 0x01020304 is stored as 04 03 02 01.
void put_u32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void put_u64(std::string& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// Reads fixed-size fields off the front of the file; every read fails once
// one has run past the end.
class Reader {
public:
    explicit Reader(std::string_view bytes) : rest_(bytes) {}
    // The result is a view into the file's bytes, not a copy, so it is good only as long as they
    // are.
    bool take(size_t n, std::string_view& out) {
        if (rest_.size() < n) return false;
        out = rest_.substr(0, n);
        rest_.remove_prefix(n);
        return true;
    }
    bool u32(uint32_t& v) {
        std::string_view b;
        if (!take(4, b)) return false;
        v = 0;
        // The unsigned cast keeps bytes from 0x80 up from being sign-extended into the higher
        // bits.
        for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[i]);
        return true;
    }
    bool u64(uint64_t& v) {
        std::string_view b;
        if (!take(8, b)) return false;
        v = 0;
        for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[i]);
        return true;
    }
    size_t left() const { return rest_.size(); }

private:
    std::string_view rest_;
};

}  // namespace

// Passing one hash as the seed of the next gives the hash of the joined texts, which lets callers
// cover several pieces without concatenating them.
uint64_t text_hash(std::string_view bytes, uint64_t seed) {
    uint64_t h = seed;
    for (char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
}

uint64_t program_source_hash(std::string_view vertex, std::string_view fragment) {
    // The vertex length goes in first, so moving text from one stage to the
    // other changes the key.
    std::string length;
    // Without it, "ab" with "c" and "a" with "bc" would hash the same bytes; the lengths 2 and 1
    // tell them apart.
    put_u64(length, vertex.size());
    return text_hash(fragment, text_hash(vertex, text_hash(length)));
}

std::string program_binary_file(uint64_t source_hash, std::string_view driver, const ProgramBinary& binary) {
    if (driver.size() > kMaxProgramDriverText || binary.data.size() > kMaxProgramBinary) return {};
    std::string out(kMagic);
    put_u64(out, source_hash);
    put_u32(out, static_cast<uint32_t>(driver.size()));
    out.append(driver);
    put_u32(out, binary.format);
    put_u32(out, static_cast<uint32_t>(binary.data.size()));
    // The hash is computed before it is appended, so it covers the fields written so far and the
    // data, but not itself.
    put_u64(out, text_hash(binary.data, text_hash(out)));
    out.append(binary.data);
    return out;
}

std::optional<ProgramBinary> read_program_binary_file(std::string_view file, uint64_t source_hash,
                                                      std::string_view driver) {
    Reader in(file);
    std::string_view magic, driver_text, data;
    uint64_t file_source = 0, data_hash = 0;
    uint32_t driver_length = 0, length = 0;
    ProgramBinary binary;
    if (!in.take(kMagic.size(), magic) || magic != kMagic) return std::nullopt;
    if (!in.u64(file_source) || file_source != source_hash) return std::nullopt;
    if (!in.u32(driver_length) || driver_length > kMaxProgramDriverText) return std::nullopt;
    if (!in.take(driver_length, driver_text) || driver_text != driver) return std::nullopt;
    if (!in.u32(binary.format) || !in.u32(length) || !in.u64(data_hash)) return std::nullopt;
    // The data must fill the rest of the file exactly, which refuses both truncated files and
    // trailing bytes and lets the take below succeed.
    if (length == 0 || length > kMaxProgramBinary || in.left() != length) return std::nullopt;
    in.take(length, data);
    // Removes the data and the 8 checksum bytes, leaving what the writer had hashed. With a
    // 10-byte driver text that is 8 + 8 + 4 + 10 + 4 + 4 = 38 bytes.
    const std::string_view header = file.substr(0, file.size() - length - 8);
    if (text_hash(data, text_hash(header)) != data_hash) return std::nullopt;
    binary.data.assign(data);
    return binary;
}

// Zero-padded to 16 digits, so 255 gives 00000000000000ff.bin; with the terminator that is 21 of
// the 32 bytes.
std::string program_binary_file_name(uint64_t source_hash) {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(source_hash));
    return name;
}

}  // namespace orv
