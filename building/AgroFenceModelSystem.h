#pragma once

#include "engine/ecs/System.h"

namespace Engine
{
class EndSimulationEntityCommandBufferSystem;
}

// Every frame, an agro fence works and shows its model once its shop is bought and while its health is at or
// above its damage threshold (the share of its maximum, rounded half to even); its zone takes its length.
class AgroFenceModelSystem final : public Engine::System
{
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::EntityQuery* _fences = nullptr;
    Engine::EndSimulationEntityCommandBufferSystem* _endOfFrame = nullptr;
};
