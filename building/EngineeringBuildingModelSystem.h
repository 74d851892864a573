#pragma once

#include "engine/ecs/System.h"

namespace Engine
{
class EndSimulationEntityCommandBufferSystem;
}

// Every frame, shows each building the model set its health asks for: nothing at 0 or below, the damaged set
// from 1 up to below the damage threshold, the built set from the threshold on (with its spawn effects). A set
// is switched only on entry, so the effects play once per return to the built look. Entities switch at the
// end of this frame's simulation; scene objects and effects at once.
class EngineeringBuildingModelSystem final : public Engine::System
{
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::EntityQuery* _buildings = nullptr;
    Engine::EndSimulationEntityCommandBufferSystem* _endOfFrame = nullptr;
};
