/*
 * Turns the charge's settings into entity components once, at conversion.
 */
#include "building/ElectroBulletAuthoring.h"

#include "engine/ecs/EntityManager.h"
#include "simulation/ElectroComponents.h"
#include "simulation/EntitySpawner.h"
#include "simulation/Tags.h"

void ElectroBulletAuthoring::Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                                     Engine::GameObjectConversionSystem& conversionSystem)
{
    // Radius and time are read at index 0 whatever the save holds; _settings is dereferenced
    // unchecked because its field is declared NotNull.
    dstManager.Add(
        entity, SharedECS::Components::ElectroBulletData{EntitySpawner::ConvertReferenced(_hitEffect, conversionSystem),
                                                         _settings->GetRadius(0), _settings->GetTime(0)});
    dstManager.Add(entity, SharedECS::Tags::LookAtVelocityTag{});
}
