#pragma once

#include "engine/ecs/System.h"

namespace SharedECS::Systems
{

// Keeps characters upright at ground height: their bodies may only turn about the vertical axis, lose any
// spin the physics gave them, and are put back at height 0.
class FreezeVerticalRotationSystem final : public Engine::System
{
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::EntityQuery* _query = nullptr;
};

} // namespace SharedECS::Systems
