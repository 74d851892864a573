/*
 * Conversion puts a soldier's starting components on its entity, which the soldier systems then
 * match in their queries, and sets up its health bar.
 */
#include "building/SoldierDataAuthoring.h"

#include "building/AgentData.h"
#include "building/SoldierData.h"
#include "engine/ecs/EntityManager.h"
#include "engine/scene/GameObject.h"
#include "simulation/BaseHealthBarController.h"
#include "simulation/Components.h"

using namespace SharedECS::Components;

void SoldierDataAuthoring::Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                                   Engine::GameObjectConversionSystem& /*conversionSystem*/)
{
    dstManager.Add(entity, HealthData{_health, _health});
    // The index -1 means no post, so SoldierDeathSystem has nothing to free if the soldier dies
    // before getting one.
    dstManager.Add(entity, SoldierData{SoldierState::moving, -1});
    dstManager.Add(entity, AgentData{_agent, 0.0});
    // The zero direction stays until FindTarget first finds an enemy in range and not exactly at
    // the soldier's position.
    dstManager.Add(entity, AimData{Engine::Entity::Null, glm::vec3(0.0f), _aimDistance, _aimDistance});
    dstManager.Add(entity, MonoData{});
    // A template without a bar among its objects simply shows none.
    if (BaseHealthBarController* bar = gameObject().GetComponentInChildren<BaseHealthBarController>(true))
    {
        bar->Initialize(static_cast<float>(_health));
    }
}
