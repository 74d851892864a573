/*
 * Ties two conversion classes to the name strings the registry knows them by; each string is the
 * class name without its namespaces.
 */
#include "simulation/BulletTypes.h"

#include "engine/content/ComponentTypeRegistry.h"
#include "simulation/BulletDataAuthoring.h"
#include "simulation/NonWeaponBullet.h"

void RegisterBulletTypes(Engine::ComponentTypeRegistry& registry)
{
    registry.Register<SharedECS::Components::BulletDataAuthoring>("BulletDataAuthoring");
    registry.Register<SharedECS::Components::NonWeaponBullet>("NonWeaponBullet");
}
