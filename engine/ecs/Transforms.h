#pragma once

#include "engine/ecs/Entity.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine
{

// Transform components. +Z is forward, +Y is up. The TransformSystem turns Translation, Rotation and
// Scale (each optional, identity when absent) into LocalToWorld, through the Parent chain for children.

// Position, relative to the parent for a child.
struct Translation
{
    glm::vec3 Value{0.0f};
};

// Orientation, relative to the parent for a child.
struct Rotation
{
    glm::quat Value{1.0f, 0.0f, 0.0f, 0.0f};
};

// Uniform scale.
struct Scale
{
    float Value = 1.0f;
};

// The entity's world matrix, written by the TransformSystem; read it, do not author it (except where a
// system copies a scene object's transform, which writes all three of Translation, Rotation and this).
struct LocalToWorld
{
    glm::mat4 Value{1.0f};

    glm::vec3 Position() const { return glm::vec3(Value[3]); }
    // Unit axes of the matrix; a zero scale has no direction and gives NaN.
    glm::vec3 Right() const { return glm::normalize(glm::vec3(Value[0])); }
    glm::vec3 Up() const { return glm::normalize(glm::vec3(Value[1])); }
    glm::vec3 Forward() const { return glm::normalize(glm::vec3(Value[2])); }
    glm::quat Rotation() const { return glm::quat_cast(glm::mat3(Right(), Up(), Forward())); }
};

// A child's matrix relative to its parent, written by the TransformSystem for children that have one.
struct LocalToParent
{
    glm::mat4 Value{1.0f};
};

// Makes the entity a child of `Value`: its Translation, Rotation and Scale are then relative to the
// parent. The TransformSystem keeps the parent's Buffer<Child> in step with it.
struct Parent
{
    Entity Value;

    template <class F>
    void VisitEntities(F&& visit)
    {
        visit(Value);
    }
};

// One element of a parent's Buffer<Child>: a direct child. Maintained by the TransformSystem from the
// children's Parent components; order is the order in which children were attached.
struct Child
{
    Entity Value;

    template <class F>
    void VisitEntities(F&& visit)
    {
        visit(Value);
    }
};

} // namespace Engine
