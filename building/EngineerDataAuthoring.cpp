/*
 * Sets up an engineer's entity at conversion with full health and no work, and gives the same
 * maximum to its health bar.
 */
#include "building/EngineerDataAuthoring.h"

#include "building/AgentData.h"
#include "engine/ecs/EntityManager.h"
#include "engine/scene/GameObject.h"
#include "simulation/BaseHealthBarController.h"
#include "simulation/Components.h"
#include "simulation/EngineerData.h"

using namespace SharedECS::Components;

void EngineerDataAuthoring::Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                                    Engine::GameObjectConversionSystem& /*conversionSystem*/)
{
    dstManager.Add(entity, MonoData{});
    dstManager.Add(entity, HealthData{_health, _health});
    // The null target lets EngineerBuildingSystem accept this engineer at the first free site it
    // enters.
    dstManager.Add(entity, EngineerData{EngineerState::searching, Engine::Entity::Null});
    dstManager.Add(entity, AgentData{_agent, 0.0});
    // The bar is optional; an engineer without one converts the same way.
    if (BaseHealthBarController* bar = gameObject().GetComponentInChildren<BaseHealthBarController>(true))
    {
        bar->Initialize(static_cast<float>(_health));
    }
}
