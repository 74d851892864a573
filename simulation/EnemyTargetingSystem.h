#pragma once

#include "engine/ecs/Entity.h"
#include "engine/ecs/System.h"

#include <glm/vec3.hpp>

#include <span>

namespace Engine
{
class EntityManager;
}

namespace SharedECS::Components
{
struct AimData;
}

namespace SharedECS::Systems
{

// Chooses what every enemy runs at and hits: a magnet mine first, wherever it is; else the hero once the
// hero comes within `aimDistance`, held until the hero is `longDistance` or farther away; else the base.
// A jumping enemy keeps its target until it lands. Works only while the level is in play.
class EnemyTargetingSystem final : public Engine::System
{
public:
    // What enemies may run at in this update, taken once for all of them.
    struct Candidates
    {
        std::span<const Engine::Entity> magnetMines; // the first one draws every enemy
        Engine::Entity hero = Engine::Entity::Null;
        Engine::Entity base = Engine::Entity::Null;
    };

    // The position of `entity` when it has one and it is finite, else nullptr. An entity whose position
    // went bad is never run at: the chase towards it would give every chaser a NaN velocity.
    static const glm::vec3* FinitePosition(const Engine::EntityManager& entities, Engine::Entity entity);

    // The target of an enemy at `position` that is not jumping and currently holds `aim`. A chosen
    // candidate without a finite position gives the null entity, so the enemy slows down instead.
    static Engine::Entity ChooseTarget(const Candidates& candidates, glm::vec3 position, const Components::AimData& aim,
                                       const Engine::EntityManager& entities);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::EntityQuery* _enemies = nullptr;
    Engine::EntityQuery* _magnetMines = nullptr;
};

} // namespace SharedECS::Systems
