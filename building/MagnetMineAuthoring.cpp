/*
 * Links the mine's entity and its bonus object in both directions, so the bonus can enable the
 * entity later.
 */
#include "building/MagnetMineAuthoring.h"

#include "engine/ecs/EntityManager.h"
#include "simulation/BonusComponents.h"

void MagnetMineAuthoring::Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                                  Engine::GameObjectConversionSystem& /*conversionSystem*/)
{
    MagnetMineBonus* bonus = _bonus.Get();
    // Without a bonus the entity gets no MagnetMineData and is not disabled here.
    if (bonus == nullptr)
    {
        return;
    }
    // lifeTime fills the first two fields, so both start equal.
    dstManager.Add(entity,
                   SharedECS::Components::MagnetMineData{bonus->lifeTime, bonus->lifeTime, bonus->radius,
                                                         Engine::Ref<SharedECS::Components::IMagnetMineBonus>(bonus)});
    bonus->entity = entity;
    dstManager.SetEnabled(entity, false);
}
