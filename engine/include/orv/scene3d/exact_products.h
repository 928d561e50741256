#pragma once

// Bit tests for leaving out products with an identity where the product
// would give the other factor back bit for bit.
//
// A product with an identity basis (or an identity transform) gives each
// coordinate of the other factor as itself times 1 plus the others times 0
// (plus the identity's +0 origin). x + (+/-0) is x for every finite x but -0
// (-0 + +0 is +0), and a non-finite coordinate times 0 is NaN. So the other
// factor must be "plain": every coordinate finite, and none -0. The identity
// itself must have the identity's very bits (+0 off the diagonal and in the
// origin, as a node's default transform has them): a -0 there is not it.
//
// Used by the node transforms' fold and by the collision sync, which must
// both give the full products' bits.

#include <cstdint>
#include <cstring>
#include <glm/mat3x3.hpp>

#include "orv/scene3d/transform3d.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orv::exact_products {

static_assert(sizeof(Transform3D) == 12 * sizeof(float), "Transform3D is packed floats");
static_assert(sizeof(glm::mat3) == 9 * sizeof(float), "glm::mat3 is packed floats");

#if defined(__SSE2__)
// Four coordinates as their bits.
inline __m128i bits4(const float* v) { return _mm_castps_si128(_mm_loadu_ps(v)); }
// None of four coordinates is -0 or non-finite.
inline bool plain4(__m128i u) {
    const __m128i minus_zero = _mm_set1_epi32(static_cast<int>(0x80000000u));
    const __m128i exponent = _mm_set1_epi32(0x7f800000);
    const __m128i bad =
        _mm_or_si128(_mm_cmpeq_epi32(u, minus_zero), _mm_cmpeq_epi32(_mm_and_si128(u, exponent), exponent));
    return _mm_movemask_epi8(bad) == 0;
}
inline bool same4(__m128i a, __m128i b) { return _mm_movemask_epi8(_mm_cmpeq_epi32(a, b)) == 0xffff; }

// The nine coordinates of a basis are read as three overlapping fours (0-3, 4-7, 5-8).
inline bool plain_basis(const glm::mat3& m) {
    const float* v = &m[0][0];
    return plain4(bits4(v)) && plain4(bits4(v + 4)) && plain4(bits4(v + 5));
}
inline bool plain_transform(const Transform3D& t) {
    const float* v = &t.basis[0][0];
    return plain4(bits4(v)) && plain4(bits4(v + 4)) && plain4(bits4(v + 8));
}
inline bool identity_basis(const glm::mat3& m) {
    const float* v = &m[0][0];
    return same4(bits4(v), _mm_setr_epi32(0x3f800000, 0, 0, 0)) &&
           same4(bits4(v + 4), _mm_setr_epi32(0x3f800000, 0, 0, 0)) &&
           same4(bits4(v + 5), _mm_setr_epi32(0, 0, 0, 0x3f800000));
}
inline bool identity_transform(const Transform3D& t) {
    const float* v = &t.basis[0][0];
    return same4(bits4(v), _mm_setr_epi32(0x3f800000, 0, 0, 0)) &&
           same4(bits4(v + 4), _mm_setr_epi32(0x3f800000, 0, 0, 0)) &&
           same4(bits4(v + 8), _mm_setr_epi32(0x3f800000, 0, 0, 0));
}
// The two transforms have the very same bits (a -0 is not a 0, a NaN is
// the NaN it is).
inline bool same_bits(const Transform3D& a, const Transform3D& b) {
    const float* u = &a.basis[0][0];
    const float* v = &b.basis[0][0];
    return same4(bits4(u), bits4(v)) && same4(bits4(u + 4), bits4(v + 4)) &&
           same4(bits4(u + 8), bits4(v + 8));
}
#else
inline bool plain_floats(const float* v, int n) {
    for (int i = 0; i < n; ++i) {
        uint32_t u;
        std::memcpy(&u, v + i, sizeof u);
        if (u == 0x80000000u || (u & 0x7f800000u) == 0x7f800000u) return false;
    }
    return true;
}
inline bool plain_basis(const glm::mat3& m) { return plain_floats(&m[0][0], 9); }
inline bool plain_transform(const Transform3D& t) { return plain_floats(&t.basis[0][0], 12); }
inline bool identity_basis(const glm::mat3& m) {
    static const glm::mat3 one(1.0f);
    return std::memcmp(&m, &one, sizeof(glm::mat3)) == 0;
}
inline bool identity_transform(const Transform3D& t) {
    static const Transform3D one{};
    return std::memcmp(&t, &one, sizeof(Transform3D)) == 0;
}
inline bool same_bits(const Transform3D& a, const Transform3D& b) {
    return std::memcmp(&a, &b, sizeof(Transform3D)) == 0;
}
#endif

}  // namespace orv::exact_products
