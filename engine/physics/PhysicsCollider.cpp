/*
 * Builds PhysicsCollider values and tells whether one can become a physics shape. The factories
 * store what they are given without checking it, so FindProblem() has to be called before a
 * collider reaches BulletShape. It tests the centre first and then the fields the chosen shape
 * uses; leftover values in the other fields do not matter. It reports the first problem it meets
 * as text for the caller to log.
 */
#include "engine/physics/PhysicsCollider.h"

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"

#include <cmath>

namespace Engine
{

namespace
{

bool IsPositive(float value)
{
    // The finite test is needed for infinity, which would pass the comparison alone; NaN fails
    // both.
    return std::isfinite(value) && value > 0.0f;
}

bool IsPositive(glm::vec3 v)
{
    return IsPositive(v.x) && IsPositive(v.y) && IsPositive(v.z);
}

bool AllFinite(const std::vector<glm::vec3>& points)
{
    for (const glm::vec3& p : points)
    {
        if (!Math::IsFinite(p))
        {
            return false;
        }
    }
    return true;
}

std::optional<std::string> FindMeshProblem(const PhysicsCollider& collider)
{
    // Empty is tested by itself because 0 % 3 is 0 and would pass as whole triangles. Six indices
    // make two triangles; seven are refused.
    if (collider.indices.empty() || collider.indices.size() % 3 != 0)
    {
        return Format("a triangle mesh needs three indices per triangle, got {0}",
                      {std::to_string(collider.indices.size())});
    }
    for (const uint32_t index : collider.indices)
    {
        // Indices are unsigned, so the upper bound is enough: with 4 vertices, 0 to 3 pass and 4
        // fails.
        if (index >= collider.points.size())
        {
            return Format("triangle mesh index {0} is out of range ({1} vertices)",
                          {std::to_string(index), std::to_string(collider.points.size())});
        }
    }
    return std::nullopt;
}

} // namespace

PhysicsCollider PhysicsCollider::Sphere(float radius, glm::vec3 center)
{
    PhysicsCollider collider;
    collider.shape = ColliderShape::Sphere;
    collider.radius = radius;
    collider.center = center;
    return collider;
}

PhysicsCollider PhysicsCollider::Box(glm::vec3 halfExtents, glm::vec3 center)
{
    PhysicsCollider collider;
    collider.shape = ColliderShape::Box;
    collider.halfExtents = halfExtents;
    collider.center = center;
    return collider;
}

PhysicsCollider PhysicsCollider::Capsule(float radius, float height, glm::vec3 center)
{
    PhysicsCollider collider;
    collider.shape = ColliderShape::Capsule;
    collider.radius = radius;
    collider.height = height;
    collider.center = center;
    return collider;
}

PhysicsCollider PhysicsCollider::ConvexHull(std::span<const glm::vec3> points)
{
    PhysicsCollider collider;
    collider.shape = ColliderShape::ConvexHull;
    // The points are copied, so the caller's span may end after the call. The centre stays at zero
    // unless the caller sets it afterwards.
    collider.points.assign(points.begin(), points.end());
    return collider;
}

PhysicsCollider PhysicsCollider::TriangleMesh(std::span<const glm::vec3> vertices, std::span<const uint32_t> indices)
{
    PhysicsCollider collider;
    collider.shape = ColliderShape::TriangleMesh;
    collider.points.assign(vertices.begin(), vertices.end());
    collider.indices.assign(indices.begin(), indices.end());
    return collider;
}

std::optional<std::string> PhysicsCollider::FindProblem() const
{
    if (!Math::IsFinite(center))
    {
        return std::string("the centre offset is not finite");
    }
    switch (shape)
    {
    case ColliderShape::Sphere:
        if (!IsPositive(radius))
        {
            return Format("a sphere needs a radius > 0, got {0}", {std::to_string(radius)});
        }
        return std::nullopt;
    case ColliderShape::Box:
        if (!IsPositive(halfExtents))
        {
            return std::string("a box needs half extents > 0 on every axis");
        }
        return std::nullopt;
    case ColliderShape::Capsule:
        // A NaN height would slip past the < 0 comparison, hence the finite test. A height under
        // twice the radius, even 0, is accepted because BulletShape clamps the straight part to
        // zero.
        if (!IsPositive(radius) || !std::isfinite(height) || height < 0.0f)
        {
            return Format("a capsule needs a radius > 0 and a height >= 0, got radius {0} height {1}",
                          {std::to_string(radius), std::to_string(height)});
        }
        return std::nullopt;
    case ColliderShape::ConvexHull:
        // Four is the fewest points that can enclose a volume.
        if (points.size() < 4 || !AllFinite(points))
        {
            return Format("a convex hull needs at least 4 finite points, got {0}", {std::to_string(points.size())});
        }
        return std::nullopt;
    case ColliderShape::TriangleMesh:
        // An empty vertex list passes this test but not the next: FindMeshProblem() wants at least
        // one index, and with no vertices every index is out of range.
        if (!AllFinite(points))
        {
            return std::string("a triangle mesh has a vertex that is not finite");
        }
        return FindMeshProblem(*this);
    }
    // Reached when `shape` holds a value outside the enum, since every case above returns.
    return std::string("unknown collider shape");
}

} // namespace Engine
