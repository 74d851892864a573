#pragma once

#include <cstdint>

namespace Engine
{

// Which bodies (and ray casts) see each other. Layers are bits: a body sits on the layers of `belongsTo`
// and meets the layers of `collidesWith`. Two filters pass when each one's layers are among the other's
// `collidesWith`, so a filter can only be kept apart from another, never forced onto it one-sidedly.
// A shared non-zero `groupIndex` overrides the layers: positive always collides, negative never does.
struct CollisionFilter
{
    uint32_t belongsTo = ~0u;
    uint32_t collidesWith = ~0u;
    int32_t groupIndex = 0;

    bool operator==(const CollisionFilter&) const = default;

    // True when bodies with filters `a` and `b` may touch.
    static constexpr bool CanCollide(const CollisionFilter& a, const CollisionFilter& b)
    {
        if (a.groupIndex != 0 && a.groupIndex == b.groupIndex)
        {
            return a.groupIndex > 0;
        }
        return (a.belongsTo & b.collidesWith) != 0 && (b.belongsTo & a.collidesWith) != 0;
    }
};

} // namespace Engine
