/*
 * Rewrites AimData::target for every enemy that is not jumping, once per update. OnUpdate gathers
 * the mines, hero and base a single time, and ChooseTarget ranks them for each enemy, using
 * FinitePosition to reject entities without a usable position.
 */
#include "simulation/EnemyTargetingSystem.h"

#include "engine/core/MathUtil.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "simulation/BonusComponents.h"
#include "simulation/Components.h"
#include "simulation/EnemyComponents.h"
#include "simulation/LevelLayout.h"
#include "simulation/LevelLink.h"

#include <vector>

namespace SharedECS::Systems
{

using namespace SharedECS::Components;

namespace
{

Engine::Entity IfPositioned(Engine::Entity target, const Engine::EntityManager& entities)
{
    return EnemyTargetingSystem::FinitePosition(entities, target) != nullptr ? target : Engine::Entity::Null;
}

} // namespace

// The result points into the entity's Translation component, so use it at once rather than keeping
// it.
const glm::vec3* EnemyTargetingSystem::FinitePosition(const Engine::EntityManager& entities, Engine::Entity entity)
{
    const Engine::Translation* translation = entities.TryGet<Engine::Translation>(entity);
    return translation != nullptr && Engine::Math::IsFinite(translation->Value) ? &translation->Value : nullptr;
}

Engine::Entity EnemyTargetingSystem::ChooseTarget(const Candidates& candidates, glm::vec3 position, const AimData& aim,
                                                  const Engine::EntityManager& entities)
{
    if (!candidates.magnetMines.empty())
    {
        // Only the first mine counts: if it has no finite position the enemy gets the null entity,
        // with no fallback to the hero or base.
        return IfPositioned(candidates.magnetMines.front(), entities);
    }
    // A hero who is gone or whose position went bad leaves the enemies to the base.
    if (const glm::vec3* heroPosition = FinitePosition(entities, candidates.hero))
    {
        const float distance = glm::distance(position, *heroPosition);
        if (distance <= aim.aimDistance)
        {
            return candidates.hero;
        }
        // The previous target widens the range, which stops flicker at the edge. With aimDistance
        // 10 and longDistance 15, a hero at 12 is kept by an enemy already chasing but ignored by
        // others; at exactly 15 the chaser lets go too.
        if (aim.target == candidates.hero && distance < aim.longDistance)
        {
            return candidates.hero;
        }
    }
    return IfPositioned(candidates.base, entities);
}

void EnemyTargetingSystem::OnCreate()
{
    _enemies = &GetQuery(Engine::QueryDesc().All<const Engine::Translation, const Enemies::EnemyData, AimData>());
    _magnetMines = &GetQuery<const Components::MagnetMineData>();
}

void EnemyTargetingSystem::OnUpdate()
{
    const LevelLink& link = LevelLink::Current();
    const Managers::LevelLayout* level = link.PlayedLayout();
    Candidates candidates;
    // Magnet mines draw enemies before anything else; a mine's entity is enabled only while it is live.
    const std::vector<Engine::Entity> magnetMines = _magnetMines->ToEntityArray();
    // Candidates holds only a view, so the local vector must outlive the loop below.
    candidates.magnetMines = magnetMines;
    candidates.hero = link.Hero();
    candidates.base = level != nullptr ? level->Base() : Engine::Entity::Null;

    Engine::EntityManager& entities = Entities();
    _enemies->ForEach(
        [&](Engine::Entity enemy, const Engine::Translation& translation, AimData& aim)
        {
            const auto* jump = entities.TryGet<Enemies::Components::EnemyJumpData>(enemy);
            if (jump != nullptr && jump->jumping())
            {
                return;
            }
            // ChooseTarget reads the old aim.target before this assignment replaces it.
            aim.target = ChooseTarget(candidates, translation.Value, aim, entities);
        });
}

} // namespace SharedECS::Systems
