#pragma once

#include "engine/ecs/System.h"

namespace SharedECS::Systems
{

// The safety net for positions gone bad: any entity with health (enemy, hero, soldier, building) whose
// position has a NaN coordinate gets health 0, so the damage rules treat it as dead and take it out of
// play. Infinite coordinates are left alone.
class EnemyKillNanSystem final : public Engine::System
{
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::EntityQuery* _query = nullptr;
};

} // namespace SharedECS::Systems
