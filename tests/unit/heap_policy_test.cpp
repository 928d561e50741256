// The heap policy the engine sets: large blocks get mappings of their own and
// go back to the system when freed, also after a larger block was freed
// (which, by the C library's default, would move the next ones into the
// shared heap, where they leave resident holes).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "orv/heap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// A sanitizer's allocator stands in for the C library's, whose figures then
// say nothing about the blocks the test asks for.
#if defined(__SANITIZE_ADDRESS__)
#define ORV_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define ORV_OWN_ALLOCATOR 1
#endif
#endif

namespace {

#if defined(__GLIBC__) && !defined(ORV_OWN_ALLOCATOR)
void* volatile g_keep = nullptr;  // keeps the blocks from being optimised away

size_t mapped_bytes() { return mallinfo2().hblkhd; }

TEST(HeapPolicy, LargeBlocksAreMappedApartAndGoBackWhenFreed) {
    ASSERT_TRUE(orv::keep_large_blocks_apart());
    // A large block freed first: the default policy would raise its
    // threshold past the size asked for below. (A block is still carved
    // from free room in the heap when there is that much, so the sizes are
    // beyond what the other tests leave free.)
    constexpr size_t kFreedFirst = size_t{30} << 20;
    void* big = std::malloc(kFreedFirst);
    ASSERT_NE(big, nullptr);
    std::memset(big, 1, kFreedFirst);
    g_keep = big;
    std::free(big);
    struct Case {
        size_t bytes;
        bool own_mapping;
    };
    for (const Case c : {Case{size_t{16} << 20, true}, Case{orv::kHeapOwnMappingFrom / 4, false}}) {
        SCOPED_TRACE(c.bytes);
        const size_t before = mapped_bytes();
        void* p = std::malloc(c.bytes);
        ASSERT_NE(p, nullptr);
        std::memset(p, 2, c.bytes);
        g_keep = p;
        EXPECT_EQ(mapped_bytes() >= before + c.bytes, c.own_mapping);
        std::free(p);
        EXPECT_EQ(mapped_bytes(), before);
    }
}
#else
TEST(HeapPolicy, LargeBlocksAreMappedApartAndGoBackWhenFreed) {
    GTEST_SKIP() << "no heap policy setting in this C library, or a sanitizer's allocator in its place";
}
#endif

}  // namespace
