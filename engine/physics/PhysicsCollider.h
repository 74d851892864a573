#pragma once

#include "engine/physics/CollisionFilter.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Engine
{

enum class ColliderShape
{
    Sphere,
    Box,
    Capsule,
    ConvexHull,
    TriangleMesh,
};

// The shape of a body, in the body's own space. Plain data: the physics world turns it into its own
// shape objects and rebuilds them only when the collider changes.
struct PhysicsCollider
{
    ColliderShape shape = ColliderShape::Sphere;
    float radius = 0.5f;           // sphere, capsule
    glm::vec3 halfExtents{0.5f};   // box
    float height = 2.0f;           // capsule: whole height along Y, caps included
    std::vector<glm::vec3> points; // convex hull points, or triangle mesh vertices
    std::vector<uint32_t> indices; // triangle mesh: three vertex indices per triangle
    glm::vec3 center{0.0f};        // offset of the shape from the body's origin
    bool isTrigger = false;        // reports overlaps, never pushes or is pushed
    CollisionFilter filter;

    bool operator==(const PhysicsCollider&) const = default;

    static PhysicsCollider Sphere(float radius, glm::vec3 center = glm::vec3(0.0f));
    static PhysicsCollider Box(glm::vec3 halfExtents, glm::vec3 center = glm::vec3(0.0f));
    static PhysicsCollider Capsule(float radius, float height, glm::vec3 center = glm::vec3(0.0f));
    static PhysicsCollider ConvexHull(std::span<const glm::vec3> points);
    static PhysicsCollider TriangleMesh(std::span<const glm::vec3> vertices, std::span<const uint32_t> indices);

    // What is wrong with this collider (a size that is not positive or finite, too few hull points, a
    // mesh index out of range), or nothing when the physics world can build it.
    std::optional<std::string> FindProblem() const;
};

} // namespace Engine
