/*
 * Copies the authored scene references onto the entity as components; the bridge and the animation
 * handle are added even when their references are empty.
 */
#include "simulation/MonoBridgeDataAuthoring.h"

#include "engine/ecs/EntityManager.h"
#include "simulation/EnemyComponents.h"
#include "simulation/MonoBridgeComponents.h"

namespace SharedECS::Components
{

void MonoBridgeDataAuthoring::Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                                      Engine::GameObjectConversionSystem& /*conversionSystem*/)
{
    MonoBridgeData bridge;
    bridge.weapon = weapon;
    bridge.healthBar = healthBar;
    // Both flags record whether a reference was there at conversion.
    bridge.hasBar = static_cast<bool>(healthBar);
    bridge.hasWeapon = static_cast<bool>(weapon);
    dstManager.Add(entity, std::move(bridge));

    dstManager.Add(entity, AnimationMonoData{anim});

    // The two effects components go together: without a controller the entity gets neither here.
    if (_effectsController)
    {
        dstManager.Add(entity, Enemies::Components::EffectsData{0.0f});
        dstManager.Add(entity, Enemies::Components::EffectsMonoBridge{_effectsController});
    }
}

} // namespace SharedECS::Components
