#pragma once
// Compiling and linking GL shader programs, shared by the 2D and the 3D
// renderer. A failure is logged once with the program's name and gives 0.
#include <string>

namespace orv {

unsigned compile_gl_program(const std::string& vertex, const std::string& fragment, const std::string& what);

}  // namespace orv
