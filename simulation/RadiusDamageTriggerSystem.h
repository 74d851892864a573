#pragma once

#include "engine/ecs/Entity.h"
#include "engine/ecs/System.h"

#include <glm/vec3.hpp>

#include <vector>

namespace Engine
{
class BeginInitializationEntityCommandBufferSystem;
}

namespace SharedECS::Systems
{

// Blows up area bullets (RadiusDamage) at their first contact: the destroy effect appears where the
// bullet is (at the start of the next frame), everything of the opposing side within the radius,
// measured in the horizontal plane, takes the bullet's damage, and the bullet's life goes to 0 so the
// next lifetime step removes it. An enemy's bullet hurts what enemies attack (the entity each
// TargetForEnemy part names, once per part); the hero's side hurts enemies, except those that carry
// IgnoreDamageFromPlayer. The damaged targets are left in the bullet's hits for the knock-back that
// follows in the same frame.
class RadiusDamageTriggerSystem final : public Engine::System
{
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    struct Candidate
    {
        Engine::Entity entity;
        glm::vec3 position;
    };

    void CollectCandidates();

    Engine::EntityQuery* _bullets = nullptr;
    // Not registered with the system, so that enemies alone do not make it run.
    Engine::EntityQuery* _enemies = nullptr;
    Engine::EntityQuery* _targetsForEnemies = nullptr;
    Engine::BeginInitializationEntityCommandBufferSystem* _nextFrame = nullptr;
    // This frame's candidates of each side, rebuilt every update.
    std::vector<Candidate> _enemyCandidates;
    std::vector<Candidate> _playerCandidates;
};

} // namespace SharedECS::Systems
