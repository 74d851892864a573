#include "engine/ecs/EntityCommandBufferSystem.h"

#include "engine/ecs/EntityManager.h"

namespace Engine
{

EntityCommandBuffer& EntityCommandBufferSystem::CreateCommandBuffer()
{
    _buffers.push_back(std::make_unique<EntityCommandBuffer>());
    return *_buffers.back();
}

void EntityCommandBufferSystem::OnUpdate()
{
    // Taken out first: a buffer made while these play waits for the next update.
    std::vector<std::unique_ptr<EntityCommandBuffer>> buffers = std::move(_buffers);
    _buffers.clear();
    for (const auto& buffer : buffers)
    {
        buffer->Playback(Entities());
    }
}

} // namespace Engine
