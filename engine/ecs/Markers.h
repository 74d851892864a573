#pragma once

#include "engine/ecs/Entity.h"

namespace Engine
{

// Marks an entity template: every query leaves it out unless it asks with IncludePrefab(), and
// `EntityManager::Instantiate` drops the marker from the copies.
struct Prefab
{
};

// Marks a hidden entity: every query leaves it out unless it asks with IncludeDisabled().
// `EntityManager::SetEnabled` adds and removes it.
struct Disabled
{
};

// One element of the buffer `Buffer<LinkedEntityGroup>` that ties a template's entities together.
// The first element is the root itself. Destroying the root destroys every member, and instantiating it
// copies every member and points the copies' references at each other.
struct LinkedEntityGroup
{
    Entity Value;

    template <class F>
    void VisitEntities(F&& visit)
    {
        visit(Value);
    }
};

} // namespace Engine
