#pragma once
// Compiling and linking GL shader programs, shared by the 2D and the 3D
// renderer. A failure is logged once with the program's name and gives 0.
//
// Linked programs are kept as driver binaries in the player's cache folder
// (a "gl_programs" folder in OS::user_cache_dir(), one file per pair of
// sources; see orv/render/program_binary.h) when the driver offers a binary
// format. A later start loads the binary and skips the GLSL compiler, whose
// first use leaves several megabytes resident. A missing, damaged or foreign
// file, or a binary the driver refuses, falls back to compiling from source,
// and the file is written again.
#include <string>

namespace orv {

unsigned compile_gl_program(const std::string& vertex, const std::string& fragment, const std::string& what);

// How the programs of this process were made, for tests and benchmarks.
struct GlProgramCounts {
    int loaded = 0;    // from a kept binary
    int compiled = 0;  // from source
    int stored = 0;    // binaries written to the cache folder
};
GlProgramCounts gl_program_counts();

}  // namespace orv
