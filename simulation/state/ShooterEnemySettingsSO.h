#pragma once

#include "engine/content/AssetRef.h"
#include "simulation/state/ContentLimits.h"
#include "simulation/state/EnemySettingsSO.h"

namespace Enemies::Specials::Shooter
{

// The settings of an enemy that stops and shoots from a distance: the enemy's own values plus its ranges,
// launch angle and bullet. It starts shooting at something within `targetingRadius` and keeps shooting while
// that stays within `shootRadius` (`fenceShootRadius` for a saved fence, when above 0).
class ShooterEnemySettingsSO final : public EnemySettingsSO
{
public:
    float shootAngle = 0.0f;       // launch angle in degrees above the horizontal; 0: a flat shot
    float shootRadius = 0.0f;      // range within which an attacking shooter keeps attacking
    float fenceShootRadius = 0.0f; // that range against a saved fence; 0 or less: the ordinary range
    float targetingRadius = 0.0f;  // range within which a shooter that is not attacking starts
    Engine::TemplateRef bullet;

    // Steeper than this the lob needs an unbounded launch speed to come down ahead of the shooter.
    static constexpr double kMaxShootAngle = 85.0;

    bool IsShooter() const override { return true; }

    // A negative angle fires into the ground; ranges are distances. A shooter needs its bullet.
    OUTPOST_DERIVED_FIELDS(ShooterEnemySettingsSO, EnemySettingsSO,
                           OUTPOST_FIELD(shootAngle, Engine::Between(0, kMaxShootAngle)),
                           OUTPOST_FIELD(shootRadius, Engine::AtLeast(0)), OUTPOST_FIELD(fenceShootRadius),
                           OUTPOST_FIELD(targetingRadius, Engine::AtLeast(0)),
                           OUTPOST_FIELD(bullet, Engine::NotNull()));
};

} // namespace Enemies::Specials::Shooter
