/*
 * Builds a turret's component from its authored references and the shared settings, lists its
 * fences in a buffer on the same entity, and registers the turret with the shop. The turret keeps
 * the default notBuild state, so it neither turns nor fires until that state changes.
 */
#include "building/FenceTurretAuthoring.h"

#include "building/FenceTurretData.h"
#include "building/TurretShop.h"
#include "engine/conversion/GameObjectConversionSystem.h"
#include "engine/core/Log.h"
#include "engine/ecs/EntityManager.h"
#include "simulation/EntitySpawner.h"

void FenceTurretAuthoring::Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                                   Engine::GameObjectConversionSystem& conversionSystem)
{
    const FenceTurretSettingsSO& settings = *_settings;
    FenceTurretData turret;
    turret.normal = _normal;
    turret.upgradedMesh = _upgraded;
    turret.stick = _stick;
    // Range and interval are copied at level 0, so a later level has to be written into the
    // component itself.
    turret.distance = settings.GetDistance(0);
    turret.fireRate = settings.GetFireRate(0);
    turret.normalPS = _normalPS;
    turret.upgradedPS = _upgradedPS;
    turret.normalShootPoint = _normalShootPoint;
    turret.upgradedShootPoint = _upgradedShootPoint;
    turret.rotationSpeed = settings.rotationSpeed;
    turret.normalBullet = EntitySpawner::ConvertReferenced(settings.normalBullet, conversionSystem);
    turret.upgradedBullet = EntitySpawner::ConvertReferenced(settings.upgradedBullet, conversionSystem);
    // Hidden here because the renderers are scene objects that would otherwise stay as authored
    // while the turret is not built.
    turret.ShowModels(false, false, false);
    dstManager.Add(entity, std::move(turret));

    Engine::Buffer<FenceTurretFence>& fences = dstManager.AddBuffer<FenceTurretFence>(entity);
    for (const Engine::Ref<Engine::GameObject>& fence : _connectedFences)
    {
        fences.push_back(FenceTurretFence{conversionSystem.GetPrimaryEntity(fence.Get())});
    }

    // The shop must already be set when this runs. Without one the error is logged, but the entity
    // keeps its turret data and fences.
    if (TurretShop* shop = TurretShop::instance.Get())
    {
        shop->AddToList(&gameObject(), entity);
    }
    else
    {
        Engine::Log::Error(Engine::Format("FenceTurretAuthoring on \"{0}\": the scene has no TurretShop; the "
                                          "turret can never be built",
                                          {gameObject().name()}));
    }
}
