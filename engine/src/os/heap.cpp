#include "orv/heap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace orv {

bool keep_large_blocks_apart() {
#if defined(__GLIBC__)
    // Setting the threshold also turns off its growth after frees.
    return mallopt(M_MMAP_THRESHOLD, static_cast<int>(kHeapOwnMappingFrom)) == 1;
#else
    return false;
#endif
}

}  // namespace orv
