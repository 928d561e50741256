#pragma once
// How the C heap hands memory back to the system over a long run.
//
// A flight allocates large blocks that live for a moment: decoded pictures
// and meshes before they go up to the GPU (and are dropped), the software GL
// driver's copies while it uploads and binds. With the C library's default
// policy, freeing one such block raises the size from which blocks get their
// own mapping, so the next large ones are carved out of the shared heap and
// leave free holes there that stay resident. With a fixed threshold a large
// block that does not fit in the heap's free room is mapped on its own and
// goes back to the system when freed.
#include <cstddef>

namespace orv {

// Blocks of this size or more get a mapping of their own.
constexpr size_t kHeapOwnMappingFrom = 256 * 1024;

// Sets that policy for the process (the engine does it at init). False where
// the C library has no such setting.
bool keep_large_blocks_apart();

}  // namespace orv
