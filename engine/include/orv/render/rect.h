#pragma once
// An axis-aligned rectangle in design-space (or pixel) units: top-left
// position and size, y growing downwards as on screen.
#include <algorithm>
#include <glm/vec2.hpp>

namespace orv {

struct Rect {
    glm::vec2 pos{0.0f};
    glm::vec2 size{0.0f};

    constexpr Rect() = default;
    constexpr Rect(glm::vec2 p, glm::vec2 s) : pos(p), size(s) {}
    constexpr Rect(float x, float y, float w, float h) : pos(x, y), size(w, h) {}

    constexpr float left() const { return pos.x; }
    constexpr float top() const { return pos.y; }
    constexpr float right() const { return pos.x + size.x; }
    constexpr float bottom() const { return pos.y + size.y; }
    constexpr glm::vec2 end() const { return pos + size; }
    constexpr glm::vec2 center() const { return pos + size * 0.5f; }
    // A rectangle with no area draws nothing and contains nothing.
    constexpr bool empty() const { return size.x <= 0.0f || size.y <= 0.0f; }

    constexpr bool contains(glm::vec2 p) const {
        return p.x >= pos.x && p.y >= pos.y && p.x < right() && p.y < bottom();
    }
    constexpr bool intersects(const Rect& o) const {
        return !empty() && !o.empty() && o.pos.x < right() && o.right() > pos.x && o.pos.y < bottom() &&
               o.bottom() > pos.y;
    }
    // The common part; an empty rectangle (size 0) when they do not overlap.
    Rect intersection(const Rect& o) const {
        const glm::vec2 a{std::max(pos.x, o.pos.x), std::max(pos.y, o.pos.y)};
        const glm::vec2 b{std::min(right(), o.right()), std::min(bottom(), o.bottom())};
        if (b.x <= a.x || b.y <= a.y) return Rect{a, glm::vec2(0.0f)};
        return Rect{a, b - a};
    }
    // Smallest rectangle holding both (an empty one is ignored).
    Rect merged(const Rect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        const glm::vec2 a{std::min(pos.x, o.pos.x), std::min(pos.y, o.pos.y)};
        const glm::vec2 b{std::max(right(), o.right()), std::max(bottom(), o.bottom())};
        return Rect{a, b - a};
    }
    Rect grown(float by) const { return Rect{pos - glm::vec2(by), size + glm::vec2(2.0f * by)}; }

    friend constexpr bool operator==(const Rect& a, const Rect& b) {
        return a.pos == b.pos && a.size == b.size;
    }
};

}  // namespace orv
