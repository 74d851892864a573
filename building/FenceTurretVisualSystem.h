#pragma once

#include "engine/ecs/System.h"

// Every frame, a built fence turret works while every fence it stands on has health above 0 and is disabled
// while any is destroyed; on each change it shows its normal or upgraded model and mount while working and
// hides all three while disabled.
class FenceTurretVisualSystem final : public Engine::System
{
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::EntityQuery* _turrets = nullptr;
};
