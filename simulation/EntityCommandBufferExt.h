#pragma once

#include "engine/ecs/Buffer.h"
#include "engine/ecs/Entity.h"
#include "engine/ecs/EntityCommandBuffer.h"
#include "engine/ecs/Markers.h"
#include "engine/ecs/Transforms.h"

namespace Engine
{
class EntityManager;
}

// Shows (enabled true) or hides (false) entities through a command buffer by removing or adding the
// Disabled marker. Everything takes effect at playback; the buffers and groups passed in are read now.
class EntityCommandBufferExt
{
public:
    EntityCommandBufferExt() = delete;

    // The entity alone.
    static void SetEntityEnabled(Engine::EntityCommandBuffer& ecb, Engine::Entity entity, bool enabled);
    // The entity's linked group when it has one (see the group overload), else the entity alone.
    static void SetEntityEnabled(Engine::EntityCommandBuffer& ecb, Engine::Entity entity, bool enabled,
                                 const Engine::EntityManager& linkedEntityGroupFromEntity);
    // Every member of the group, in buffer order (its first member is the root itself); `entity` is not
    // used beyond the buffer.
    static void SetEntityEnabled(Engine::EntityCommandBuffer& ecb, Engine::Entity entity, bool enabled,
                                 const Engine::Buffer<Engine::LinkedEntityGroup>& buffer);
    // The entity, then each direct child in buffer order; grandchildren are left as they are.
    static void SetEntityEnabled(Engine::EntityCommandBuffer& ecb, Engine::Entity entity, bool enabled,
                                 const Engine::Buffer<Engine::Child>& buffer);

    // The parallel twins: every command recorded under the sort key `sortID`.
    static void SetEntityEnabled(Engine::EntityCommandBuffer::ParallelWriter ecbp, int sortID, Engine::Entity entity,
                                 bool enabled);
    static void SetEntityEnabled(Engine::EntityCommandBuffer::ParallelWriter ecbp, int sortID, Engine::Entity entity,
                                 bool enabled, const Engine::EntityManager& linkedEntityGroupFromEntity);
    static void SetEntityEnabled(Engine::EntityCommandBuffer::ParallelWriter ecbp, int sortID, Engine::Entity entity,
                                 bool enabled, const Engine::Buffer<Engine::LinkedEntityGroup>& buffer);
};
