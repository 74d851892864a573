#pragma once

#include "engine/ecs/System.h"

namespace Engine
{
class EndSimulationEntityCommandBufferSystem;
}

// Every frame, burns the fuse of each armed mine by the frame time and mirrors each mine's live flag into its
// model and entity: a mine that has blasted hides its model behind its explosion and is disabled at the end of
// the frame, so the mine systems no longer see it until a card arms it again.
class MineActivationSystem final : public Engine::System
{
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::EntityQuery* _mines = nullptr;
    Engine::EndSimulationEntityCommandBufferSystem* _endOfFrame = nullptr;
};
