/*
 * Gives a mine's entity its damage, state and look, then adds it to the static MineShop::Mines
 * list.
 */
#include "building/MineAuthoring.h"

#include "building/MineBuildModels.h"
#include "building/MineData.h"
#include "building/MineShop.h"
#include "engine/ecs/EntityManager.h"
#include "simulation/Components.h"
#include "simulation/EntitySpawner.h"

void MineAuthoring::Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                            Engine::GameObjectConversionSystem& conversionSystem)
{
    const MineSettingsSO& settings = *_settings;
    dstManager.Add(entity, SharedECS::Components::DamageData{settings.GetDamage(0)});
    // The false means unarmed and the true means live; the fuse starts full and burns only once
    // the mine is armed.
    dstManager.Add(entity, MineData{settings.GetRadius(0), false, true, settings.GetActivationTime()});
    MineBuildModels models;
    models.Model = _model;
    models.Entity = entity;
    // With the effect already an entity, a later blast can spawn it through a command buffer.
    models.Effect = EntitySpawner::ConvertReferenced(_ps, conversionSystem);
    dstManager.Add(entity, std::move(models));
    MineShop::Mines.push_back(entity);
}
