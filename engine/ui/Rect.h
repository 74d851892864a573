#pragma once

#include <glm/glm.hpp>

namespace Engine
{

// An axis-aligned rectangle from its lower-left corner `min` to its upper-right corner `max`.
struct Rect
{
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }

    // Half-open, so two rectangles that share an edge never both contain a point on it. A rectangle of zero or
    // negative size contains nothing.
    bool Contains(glm::vec2 point) const
    {
        return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y;
    }
};

} // namespace Engine
