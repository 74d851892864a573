/*
 * Turns the nuke settings into the DamageData and NukeData by which NukeDamageSystem finds a
 * blast.
 */
#include "simulation/NukeAuthoring.h"

#include "engine/ecs/EntityManager.h"
#include "simulation/BonusComponents.h"
#include "simulation/Components.h"

void NukeAuthoring::Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                            Engine::GameObjectConversionSystem& /*conversionSystem*/)
{
    const NukeSettingsSO* settings = _settings.Get();
    // Without settings neither component is added here; the entity remains, but this conversion
    // does not make it a blast.
    if (settings == nullptr)
    {
        return;
    }
    dstManager.Add(entity, SharedECS::Components::DamageData{settings->GetDamage()});
    dstManager.Add(entity, SharedECS::Components::NukeData{settings->GetStartRadius(), settings->GetRadius(),
                                                           settings->GetDuration()});
}
