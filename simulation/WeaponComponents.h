#pragma once

// Components of weapon entities: a hero's hand weapons are children of the hero; a soldier carries them
// on its own entity.

#include "engine/ecs/Entity.h"
#include "simulation/state/GameEnums.h"

#include <cstdint>

namespace Characters
{

// A hand weapon: which hand, the weapon type it holds (`none`: an empty hand that never fires), and its
// owner, the character entity that carries AimData and MonoData.
struct CharacterWeapon
{
    bool right = false;
    CharacterWeaponType selected = CharacterWeaponType::none;
    Engine::Entity aimDataEntity = Engine::Entity::Null;

    template <class F>
    void VisitEntities(F&& visit)
    {
        visit(aimDataEntity);
    }
};

} // namespace Characters

namespace Characters::MachineGun
{

// Game time in seconds of the weapon's last volley, and seconds between volleys.
struct FireRateData
{
    double lastShootTime = 0.0;
    float fireRate = 0.0f;
};

// Spread of one volley in degrees (the total width).
struct FireAngleData
{
    float angle = 0.0f;
};

// The bullet template the weapon fires and the bullets per volley.
struct WeaponBullet
{
    Engine::Entity bullet = Engine::Entity::Null;
    int32_t bulletAmount = 0;

    template <class F>
    void VisitEntities(F&& visit)
    {
        visit(bullet);
    }
};

} // namespace Characters::MachineGun
