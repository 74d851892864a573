#pragma once

#include "engine/ecs/System.h"

namespace Engine
{
class EndSimulationEntityCommandBufferSystem;
}

namespace SharedECS::Systems
{

// Counts down every limited life (bullets, effects) by the scaled frame time, first in the late group,
// and removes what has run out at the end of this frame's simulation. A life set to 0 elsewhere therefore
// ends at the end of the next frame.
class LifeTimeSystem final : public Engine::System
{
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::EntityQuery* _lives = nullptr;
    Engine::EndSimulationEntityCommandBufferSystem* _endOfFrame = nullptr;
};

} // namespace SharedECS::Systems
