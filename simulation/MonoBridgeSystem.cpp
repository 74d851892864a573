#include "simulation/MonoBridgeSystem.h"

#include "engine/ecs/EntityQuery.h"
#include "simulation/BaseHealthBarController.h"
#include "simulation/BaseWeaponModel.h"
#include "simulation/Components.h"
#include "simulation/MonoBridgeComponents.h"
#include "simulation/WeaponController.h"

namespace SharedECS::Systems
{
using namespace SharedECS::Components;

namespace
{
// The model of a hand; nullptr without a weapon holder (or once it is destroyed), for an empty hand and for a
// type the hand has no model of.
WeaponController* HandModel(const MonoBridgeData& bridge, bool right)
{
    const BaseWeaponModel* weapons = bridge.hasWeapon ? bridge.weapon.Get() : nullptr;
    if (weapons == nullptr)
    {
        return nullptr;
    }
    const CharacterWeaponType type = right ? weapons->rightType() : weapons->leftType();
    if (type == CharacterWeaponType::none)
    {
        return nullptr;
    }
    return right ? weapons->rightWeaponCon().Get() : weapons->leftWeaponCon().Get();
}

// The bar; nullptr without one or once it is destroyed.
BaseHealthBarController* HealthBar(const MonoBridgeData& bridge)
{
    return bridge.hasBar ? bridge.healthBar.Get() : nullptr;
}

} // namespace

void MonoBridgeSystem::OnCreate()
{
    _query = &GetQuery<MonoBridgeData, MonoData>();
}

void MonoBridgeSystem::OnUpdate()
{
    _query->ForEach([](MonoBridgeData& bridge, MonoData& mono) { Exchange(bridge, mono); });
}

void MonoBridgeSystem::Exchange(MonoBridgeData& bridge, MonoData& mono)
{
    // 1. An empty hand keeps its last muzzle.
    if (WeaponController* left = HandModel(bridge, false))
    {
        mono.shootPointL = left->ShootPoint();
    }
    if (WeaponController* right = HandModel(bridge, true))
    {
        mono.shootPointR = right->ShootPoint();
    }

    // 2.-3. All the damage and healing of the frame reach the bar as one amount each.
    if (mono.damageGiven > 0)
    {
        if (BaseHealthBarController* bar = HealthBar(bridge))
        {
            bar->TakeDamage(static_cast<float>(mono.damageGiven));
        }
        mono.damageGiven = 0;
    }
    if (mono.healthRestored > 0.0f)
    {
        if (BaseHealthBarController* bar = HealthBar(bridge))
        {
            bar->Heal(mono.healthRestored);
        }
        mono.healthRestored = 0.0f;
    }

    // 4.-5. The objects are looked up again at every call: scene code called above may have destroyed some.
    if (mono.shotFiredL)
    {
        mono.shotFiredL = false;
        if (WeaponController* left = HandModel(bridge, false))
        {
            left->OnShoot();
        }
    }
    if (mono.shotFiredR)
    {
        mono.shotFiredR = false;
        if (WeaponController* right = HandModel(bridge, true))
        {
            right->OnShoot();
        }
    }
}

} // namespace SharedECS::Systems
