#pragma once

#include "engine/ecs/System.h"

namespace SharedECS::Systems
{

// Turns bullets (and anything else marked to) to face their flight direction. A body at rest keeps its
// rotation.
class LookAtVelocitySystem final : public Engine::System
{
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::EntityQuery* _query = nullptr;
};

} // namespace SharedECS::Systems
