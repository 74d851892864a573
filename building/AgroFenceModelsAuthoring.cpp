/*
 * Builds the fence entity from its authored fields and lists it with the shop. It starts switched
 * off at zone index 0, and AgroFenceModelSystem turns it on.
 */
#include "building/AgroFenceModelsAuthoring.h"

#include "building/AgroFenceData.h"
#include "building/AgroFenceModels.h"
#include "building/AgroFenceShop.h"
#include "engine/conversion/GameObjectConversionSystem.h"
#include "engine/ecs/EntityManager.h"
#include "simulation/Components.h"
#include "simulation/state/SaveFile.h"

void AgroFenceModelsAuthoring::Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                                       Engine::GameObjectConversionSystem& conversionSystem)
{
    AgroFenceModels models;
    models.maxDamagedPercent = _maxDamagedPercent;
    models.model = conversionSystem.GetPrimaryEntity(_model.Get());
    models.modelGO = _model;
    models.colliders = _colliders;
    models.spawnEffect = _spawnEffect;
    dstManager.Add(entity, std::move(models));
    dstManager.Add(entity, AgroFenceData{false, 0});
    // The saved level is read once, at conversion; a later damage card has to write the component
    // itself.
    dstManager.Add(entity, SharedECS::Components::DamageData{_agroFenceSettings->GetDamage(
                               SaveFile::instance().GetUpgrade(UpgradeType::agroFenceDamage))});
    // The shop empties this list when it wakes, so a fence stays listed only if it converts after
    // that.
    AgroFenceShop::Fences.push_back(entity);
}
