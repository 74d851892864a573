#pragma once

#include "engine/ecs/System.h"

namespace Engine
{
class EndSimulationEntityCommandBufferSystem;
}

namespace SharedECS::Systems
{

// The heal bonus on the hero: while it runs the hero takes no damage and its bar rises evenly (through the
// mailbox) from the health it had to full over the bonus's time; at the end the real health is set to full
// and the bonus comes off (end of this frame's simulation). The real health is not raised on the way, so a
// hit taken just before the start still counts until the end. Scaled time: a pause holds the healing.
class HealBonusSystem final : public Engine::System
{
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::EntityQuery* _healing = nullptr;
    Engine::EndSimulationEntityCommandBufferSystem* _endOfFrame = nullptr;
};

} // namespace SharedECS::Systems
