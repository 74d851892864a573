/*
 * Refreshes each ally's target on every update through the search in SoldierAimSystem::FindTarget.
 * The enemy list is taken once per update and shared by the allies. AllyGirlMovementSystem then
 * reads the target and aim direction from AimData.
 */
#include "building/AllyGirlAimSystem.h"

#include "building/AllyGirlData.h"
#include "building/SoldierAimSystem.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/EntityQuery.h"
#include "engine/ecs/Transforms.h"
#include "simulation/Components.h"
#include "simulation/EnemyComponents.h"

#include <vector>

using namespace SharedECS::Components;

void AllyGirlAimSystem::OnCreate()
{
    _allies = &GetQuery<const Engine::LocalToWorld, const AllyGirlData, AimData, MonoData>();
    _enemies = &GetQuery<const Enemies::EnemyData>();
}

void AllyGirlAimSystem::OnUpdate()
{
    const std::vector<Engine::Entity> enemies = _enemies->ToEntityArray();
    const Engine::EntityManager& entities = Entities();
    // AllyGirlData goes unread; it is in the query to limit it to allies.
    _allies->ForEach([&](const Engine::LocalToWorld& localToWorld, const AllyGirlData& /*ally*/, AimData& aim,
                         MonoData& mono) { SoldierAimSystem::FindTarget(enemies, aim, mono, localToWorld, entities); });
}
