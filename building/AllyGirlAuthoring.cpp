#include "building/AllyGirlAuthoring.h"

#include "building/AgentData.h"
#include "building/AllyGirlData.h"
#include "building/AllyGirlShop.h"
#include "engine/ecs/EntityManager.h"
#include "simulation/Components.h"

using namespace SharedECS::Components;

void AllyGirlAuthoring::Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                                Engine::GameObjectConversionSystem& /*conversionSystem*/)
{
    const AllyGirlSettingsSO* settings = settingsSo.Get();
    const float aimDistance = settings != nullptr ? settings->aimDistance : 0.0f;
    if (Engine::NavMeshAgent* agent = _agent.Get())
    {
        agent->updateRotation = false;
    }
    dstManager.Add(entity, AgentData{_agent, 0.0});
    dstManager.Add(entity, AimData{Engine::Entity::Null, glm::vec3(0.0f), aimDistance, aimDistance});
    dstManager.Add(entity, MonoData{});
    dstManager.Add(entity, AllyGirlData{settings != nullptr ? settings->playerOffset : 0.0f});
    AllyGirlShop::Ally = entity;
    // Her saved cards reach her now that she exists, whichever comes first on resume: her placing or the
    // restoring of the upgrades (on a fresh attempt they are the first level's values she already has).
    if (AllyGirlShop* shop = AllyGirlShop::instance.Get())
    {
        shop->Upgrade();
    }
}
