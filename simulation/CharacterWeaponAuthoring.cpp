/*
 * Gives a weapon object's entity its starting component, linked to the entity converted from the
 * object's parent in the scene hierarchy.
 */
#include "simulation/CharacterWeaponAuthoring.h"

#include "engine/conversion/GameObjectConversionSystem.h"
#include "engine/core/Log.h"
#include "engine/ecs/EntityManager.h"
#include "engine/scene/GameObject.h"
#include "simulation/WeaponComponents.h"

namespace Characters
{

void CharacterWeaponAuthoring::Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                                       Engine::GameObjectConversionSystem& conversionSystem)
{
    const Engine::Entity owner = conversionSystem.GetPrimaryEntity(transform().parent());
    // A missing owner is logged but does not stop the conversion: the component is still added
    // below, unequipped and with a null owner, so readers must expect one.
    if (owner == Engine::Entity::Null)
    {
        Engine::Log::Error(Engine::Format("CharacterWeaponAuthoring on \"{0}\": the weapon has no converted parent "
                                          "character; it never fires",
                                          {gameObject().name()}));
    }
    dstManager.Add(entity, CharacterWeapon{false, CharacterWeaponType::none, owner});
}

} // namespace Characters
