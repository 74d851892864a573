/*
 * Binds the two weapon behaviour classes to the name strings under which the component registry
 * knows them.
 */
#include "simulation/WeaponTypes.h"

#include "engine/content/ComponentTypeRegistry.h"
#include "simulation/WeaponController.h"
#include "simulation/WeaponModelChanger.h"

void RegisterWeaponTypes(Engine::ComponentTypeRegistry& registry)
{
    registry.Register<WeaponController>("WeaponController");
    registry.Register<WeaponModelChanger>("WeaponModelChanger");
}
