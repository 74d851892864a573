/*
 * Turns one request to show or hide an entity into SetEnabled commands on a command buffer, one
 * for each entity affected. The overloads that take an EntityManager look for a linked group and
 * hand over to the group overload, or fall back to the single entity when there is none. The
 * parallel overloads take the same paths and pass their sort key along with each command.
 */
#include "simulation/EntityCommandBufferExt.h"

#include "engine/ecs/EntityManager.h"

using Engine::Buffer;
using Engine::Child;
using Engine::Entity;
using Engine::EntityCommandBuffer;
using Engine::EntityManager;
using Engine::LinkedEntityGroup;

void EntityCommandBufferExt::SetEntityEnabled(EntityCommandBuffer& ecb, Entity entity, bool enabled)
{
    ecb.SetEnabled(entity, enabled);
}

void EntityCommandBufferExt::SetEntityEnabled(EntityCommandBuffer& ecb, Entity entity, bool enabled,
                                              const EntityManager& linkedEntityGroupFromEntity)
{
    // The group is looked up while recording, so one that a command still waiting in a buffer
    // would add is not seen here.
    if (const auto* group = linkedEntityGroupFromEntity.TryGet<Buffer<LinkedEntityGroup>>(entity))
    {
        SetEntityEnabled(ecb, entity, enabled, *group);
        // Going on would record the root twice, since the group lists it too.
        return;
    }
    SetEntityEnabled(ecb, entity, enabled);
}

void EntityCommandBufferExt::SetEntityEnabled(EntityCommandBuffer& ecb, Entity /*entity*/, bool enabled,
                                              const Buffer<LinkedEntityGroup>& buffer)
{
    // An empty group records nothing, not even for the root, because the entity parameter is
    // ignored.
    for (const LinkedEntityGroup& member : buffer)
    {
        ecb.SetEnabled(member.Value, enabled);
    }
}

void EntityCommandBufferExt::SetEntityEnabled(EntityCommandBuffer& ecb, Entity entity, bool enabled,
                                              const Buffer<Child>& buffer)
{
    ecb.SetEnabled(entity, enabled);
    for (const Child& child : buffer)
    {
        ecb.SetEnabled(child.Value, enabled);
    }
}

void EntityCommandBufferExt::SetEntityEnabled(EntityCommandBuffer::ParallelWriter ecbp, int sortID, Entity entity,
                                              bool enabled)
{
    ecbp.SetEnabled(sortID, entity, enabled);
}

// Chooses between group and single entity just as the serial overload does; change both together.
void EntityCommandBufferExt::SetEntityEnabled(EntityCommandBuffer::ParallelWriter ecbp, int sortID, Entity entity,
                                              bool enabled, const EntityManager& linkedEntityGroupFromEntity)
{
    if (const auto* group = linkedEntityGroupFromEntity.TryGet<Buffer<LinkedEntityGroup>>(entity))
    {
        SetEntityEnabled(ecbp, sortID, entity, enabled, *group);
        return;
    }
    SetEntityEnabled(ecbp, sortID, entity, enabled);
}

void EntityCommandBufferExt::SetEntityEnabled(EntityCommandBuffer::ParallelWriter ecbp, int sortID, Entity /*entity*/,
                                              bool enabled, const Buffer<LinkedEntityGroup>& buffer)
{
    for (const LinkedEntityGroup& member : buffer)
    {
        ecbp.SetEnabled(sortID, member.Value, enabled);
    }
}
