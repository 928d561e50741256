#pragma once
// The file in which the game keeps one linked GL program's driver binary, so
// that a later start loads the program instead of compiling its GLSL again
// (the first GLSL compile alone leaves megabytes of compiler data resident).
//
// The file lives in the player's cache folder and may be cut short, damaged,
// edited or left behind by another driver: read_program_binary_file accepts
// it only when it is whole and was made from the same shader sources by the
// same driver. Anything else gives nothing, and the caller compiles from source.
//
// Layout (integers little-endian):
//   "ORVPROG1"                   8 bytes
//   source hash                  u64   (program_source_hash of the two stages)
//   driver length, driver text   u32 + bytes (the GL vendor, renderer and version)
//   binary format                u32   (the driver's GL binary format)
//   binary length                u32
//   check                        u64   (text_hash of everything before it, then of the binary)
//   binary                       exactly the binary length, to the end of the file
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orv {

// 64-bit FNV-1a of the bytes.
uint64_t text_hash(std::string_view bytes, uint64_t seed = 14695981039346656037ull);
// The key of a program: both stage sources, neither able to pass for the other.
uint64_t program_source_hash(std::string_view vertex, std::string_view fragment);

struct ProgramBinary {
    uint32_t format = 0;
    std::string data;
};

// Longest driver text and binary a file may hold (larger lengths are damage).
constexpr uint32_t kMaxProgramDriverText = 4096;
constexpr uint32_t kMaxProgramBinary = 64u << 20;

// The whole file for `binary`; empty when the driver text or the binary is too long.
std::string program_binary_file(uint64_t source_hash, std::string_view driver, const ProgramBinary& binary);
// The binary in `file` when it is whole and was made for `source_hash` by `driver`.
std::optional<ProgramBinary> read_program_binary_file(std::string_view file, uint64_t source_hash,
                                                      std::string_view driver);
// The file name of a program's binary in the cache folder: 16 hex digits + ".bin".
std::string program_binary_file_name(uint64_t source_hash);

}  // namespace orv
