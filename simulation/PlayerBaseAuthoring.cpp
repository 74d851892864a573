/*
 * Converts the base in four steps: it reports entity and position to the level, adds the
 * components, fills the health bar and raises OnSoldierPoints with the posts. The steps read the
 * same authored fields but do not depend on each other's success, so a missing level, bar or post
 * does not stop the rest.
 */
#include "simulation/PlayerBaseAuthoring.h"

#include "engine/conversion/GameObjectConversionSystem.h"
#include "engine/core/Log.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/World.h"
#include "engine/scene/GameObject.h"
#include "simulation/BaseHealthBarController.h"
#include "simulation/Components.h"
#include "simulation/EnemyComponents.h"
#include "simulation/MonoBridgeComponents.h"

namespace Controllers
{

using namespace SharedECS::Components;

void PlayerBaseAuthoring::Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                                  Engine::GameObjectConversionSystem& conversionSystem)
{
    TellLevel(entity);
    AddComponents(entity, dstManager);
    if (BaseHealthBarController* bar = _healthBar.Get())
    {
        // The bar starts from the same _health that AddComponents puts into HealthData, so the two
        // agree from the first frame.
        bar->Initialize(static_cast<float>(_health));
    }
    HandOverSoldierPoints(conversionSystem);
}

void PlayerBaseAuthoring::TellLevel(Engine::Entity entity) const
{
    Managers::LevelLayout* level = _level.Get();
    if (level == nullptr)
    {
        Engine::Log::Error(Engine::Format("PlayerBaseAuthoring on \"{0}\": no _level; the level does not know its base",
                                          {gameObject().name()}));
        return;
    }
    level->SetBase(entity, transform().position());
}

void PlayerBaseAuthoring::AddComponents(Engine::Entity entity, Engine::EntityManager& dstManager) const
{
    dstManager.Add(entity, Enemies::JumpIgnore{});
    dstManager.Add(entity, HealthData{_health, _health});
    dstManager.Add(entity, AnimationMonoData{_controller});

    // The bridge and the damage system test hasBar instead of the reference, so it must say whether there
    // is a bar.
    MonoBridgeData bridge;
    bridge.healthBar = _healthBar;
    bridge.hasBar = static_cast<bool>(_healthBar);
    bridge.hasWeapon = false;
    // The move gives up the local bridge, so its fields have to be set before this line.
    dstManager.Add(entity, std::move(bridge));

    // MonoBridgeSystem::Exchange works on a MonoBridgeData and a MonoData together, so the base
    // gets an empty mailbox beside its bridge.
    dstManager.Add(entity, MonoData{});
}

void PlayerBaseAuthoring::HandOverSoldierPoints(Engine::GameObjectConversionSystem& conversionSystem) const
{
    std::vector<SoldierPointData> points;
    points.reserve(_soldierPoints.size());
    for (const Engine::Ref<Engine::Transform>& point : _soldierPoints)
    {
        if (!point)
        {
            Engine::Log::Error(Engine::Format("PlayerBaseAuthoring on \"{0}\": a soldier point is missing; the post "
                                              "is left out",
                                              {gameObject().name()}));
            // Later posts move up: of three points with the second missing, the third becomes
            // index 1.
            continue;
        }
        points.push_back(SoldierPointData{point->position(), false});
    }
    // Raised even when the list is empty. The list is a local passed by reference, so a listener
    // that needs the posts later must copy or move them out during the call.
    OnSoldierPoints.Invoke(conversionSystem.DstWorld(), points);
}

} // namespace Controllers
