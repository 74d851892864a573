/*
 * Adds the bridge components to a building's entity during conversion and fills its health bar
 * from the building's maximum health. Awake separately hides the bar when the Buildings value is
 * 0; Convert does not look at that value, so a hidden bar is still initialized.
 */
#include "building/ShopZoneBuildingAuthoring.h"

#include "building/EngineerBuildingAuthoring.h"
#include "engine/core/Log.h"
#include "engine/ecs/EntityManager.h"
#include "engine/scene/GameObject.h"
#include "simulation/Components.h"
#include "simulation/MonoBridgeComponents.h"
#include "simulation/state/SaveFile.h"

using namespace SharedECS::Components;

void ShopZoneBuildingAuthoring::Awake()
{
    BaseHealthBarController* bar = _healthBar.Get();
    // Any nonzero value leaves the bar as the scene set it.
    if (SaveFile::instance().Buildings == 0 && bar != nullptr)
    {
        bar->gameObject().SetActive(false);
    }
}

void ShopZoneBuildingAuthoring::Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                                        Engine::GameObjectConversionSystem& /*conversionSystem*/)
{
    dstManager.Add(entity, AnimationMonoData{_controller});
    MonoBridgeData bridge;
    bridge.healthBar = _healthBar;
    bridge.hasBar = true;
    dstManager.Add(entity, std::move(bridge));
    dstManager.Add(entity, MonoData{});
    // The entity already carries its bridge components here, so the early return below skips just
    // the bar's setup.
    const EngineerBuildingAuthoring* building = gameObject().GetComponent<EngineerBuildingAuthoring>();
    if (building == nullptr)
    {
        Engine::Log::Error(Engine::Format("ShopZoneBuildingAuthoring on \"{0}\": no EngineerBuildingAuthoring beside "
                                          "it; the building has no health and its bar stays empty",
                                          {gameObject().name()}));
        return;
    }
    if (BaseHealthBarController* bar = _healthBar.Get())
    {
        bar->Initialize(static_cast<float>(building->_health));
    }
}
