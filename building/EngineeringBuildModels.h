#pragma once

#include "engine/ecs/Entity.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "simulation/BuildingComponents.h"

#include <vector>

namespace Engine
{
class EntityCommandBuffer;
}

// A building's three looks: nothing (destroyed or not yet built), damaged, built. Each look is a set of
// entities (switched through a command buffer, so they change at its playback) and a set of scene objects
// (switched at once); the built look also plays its spawn effects each time it is shown. The objects named
// belong to the building's template.
struct EngineeringBuildModels
{
    EngineerBuildState state = EngineerBuildState::none;
    std::vector<Engine::Entity> damaged;
    std::vector<Engine::Ref<Engine::GameObject>> damagedGO;
    std::vector<Engine::Entity> built;
    std::vector<Engine::Ref<Engine::GameObject>> builtGO;
    // The health share below which the building looks damaged.
    float maxDamagedPercent = 0.0f;
    std::vector<Engine::Ref<Engine::ParticleSystem>> spawnEffect;

    // Hides both sets.
    void SetNotBuilt(Engine::EntityCommandBuffer& ecb) const;
    // Shows only the damaged set.
    void SetDamaged(Engine::EntityCommandBuffer& ecb) const;
    // Shows only the built set and plays the spawn effects.
    void SetBuilt(Engine::EntityCommandBuffer& ecb) const;

    template <class F>
    void VisitEntities(F&& visit)
    {
        for (Engine::Entity& entity : damaged)
        {
            visit(entity);
        }
        for (Engine::Entity& entity : built)
        {
            visit(entity);
        }
    }
};
