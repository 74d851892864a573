#pragma once

#include "engine/ecs/EntityCommandBuffer.h"
#include "engine/ecs/System.h"

#include <memory>
#include <vector>

namespace Engine
{

// Hands out command buffers and plays them back, in creation order, each time it updates; the world
// updates it at a fixed point of the frame. Systems get it once in OnCreate
// (`GetWorld().GetOrCreateSystem<EndSimulationEntityCommandBufferSystem>()`) and ask for a buffer
// each update.
class EntityCommandBufferSystem : public System
{
public:
    // A new buffer to record into; it is played back, then freed, at this system's next update. The
    // reference is valid until then.
    EntityCommandBuffer& CreateCommandBuffer();
    // Buffers waiting for playback.
    int32_t PendingBufferCount() const { return int32_t(_buffers.size()); }

protected:
    EntityCommandBufferSystem() { SetAlwaysUpdate(true); }
    void OnUpdate() override;

private:
    std::vector<std::unique_ptr<EntityCommandBuffer>> _buffers;
};

// Played at the start of the initialisation group, so whatever was recorded during a frame (spawned
// bullets, effects, coins) appears at the start of the next one.
class BeginInitializationEntityCommandBufferSystem final : public EntityCommandBufferSystem
{
};

// Played at the end of the simulation group, so deaths and expiries recorded during a frame take
// effect before the frame ends.
class EndSimulationEntityCommandBufferSystem final : public EntityCommandBufferSystem
{
};

} // namespace Engine
