/*
 * Turns the car's scene object into an entity the car systems can work on. Wheels are tagged
 * first, then the car gets its first-level values and an empty hit buffer, and last it is
 * announced to the car shop. CarHitSystem and CarDamageSystem select cars by these components, so
 * leaving one out silently drops the car from their queries.
 */
#include "building/CarAuthoring.h"

#include "building/CarComponents.h"
#include "building/CarShop.h"
#include "engine/conversion/CopyTransformToGameObject.h"
#include "engine/conversion/GameObjectConversionSystem.h"
#include "engine/conversion/SceneTransform.h"
#include "engine/core/Log.h"
#include "engine/ecs/EntityManager.h"
#include "simulation/Components.h"

using namespace SharedECS::Components;

namespace
{

// Levels count from 0, so this picks the first entry of each settings array.
constexpr int kFirstLevel = 0;

} // namespace

void CarAuthoring::Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                           Engine::GameObjectConversionSystem& conversionSystem)
{
    const CarSettingsSO* settings = _settings.Get();
    if (settings == nullptr)
    {
        return; // refused at load
    }
    // 1.
    for (const Engine::Ref<Engine::GameObject>& wheel : _wheels)
    {
        const Engine::Entity wheelEntity = conversionSystem.GetPrimaryEntity(wheel.Get());
        if (wheelEntity == Engine::Entity::Null)
        {
            Engine::Log::Error(Engine::Format("CarAuthoring on \"{0}\": a wheel is missing or not converted with the "
                                              "car; it does not spin",
                                              {gameObject().name()}));
            // A bad wheel costs only its own spin; the remaining wheels and the car itself are
            // still converted.
            continue;
        }
        dstManager.Add(wheelEntity, WheelRotate{});
        // A wheel kept as a scene object shows its entity's spin (children otherwise follow their parent's
        // object only).
        if (dstManager.Has<Engine::SceneTransform>(wheelEntity))
        {
            dstManager.Add(wheelEntity, Engine::CopyTransformToGameObject{});
        }
    }
    // 2.-4.
    dstManager.Add(entity, DamageData{settings->GetDamage(kFirstLevel)});
    dstManager.Add(entity, BulletImpulse{settings->GetImpulse(kFirstLevel)});
    // Starting at waypoint 1 makes the first leg run from route point 0 to point 1.
    dstManager.Add(entity, CarData{settings->GetSpeed(kFirstLevel), settings->rotateSpeed, 1});
    dstManager.AddBuffer<CarHitData>(entity);
    // 5.
    CarShop::car = entity;
    // Invoked last, so a listener finds `CarShop::car` set and the components already on the
    // entity.
    CarShop::OnCarConverted.Invoke();
}
