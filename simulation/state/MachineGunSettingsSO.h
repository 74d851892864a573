#pragma once

#include "engine/content/Asset.h"
#include "engine/content/AssetRef.h"
#include "engine/content/Fields.h"
#include "simulation/state/ContentLimits.h"

#include <vector>

// A gun: its bullet template and per-level tables of damage, hits per bullet, knock-back and the seconds
// between volleys. The spread angle and the bullets per volley are fixed here (0 degrees, one bullet);
// guns that fan out override them.
class MachineGunSettingsSO : public Engine::Asset
{
public:
    const Engine::TemplateRef& Bullet() const { return _bullet; }

    int GetDamage(int level) const;
    int GetHitAmount(int level) const;
    float GetImpulse(int level) const;
    float GetFireRate(int level) const;

    // Spread of one volley in degrees.
    virtual float GetAngle(int level) const;
    // Bullets per volley.
    virtual int GetBulletAmount(int level) const;

    // A gun without a bullet could never fire: the template is required.
    // A fire interval of 0 or less (or a tiny one) would fire a volley every frame.
    OUTPOST_FIELDS(MachineGunSettingsSO, OUTPOST_FIELD(_bullet, Engine::NotNull()),
                   OUTPOST_FIELD(_damage, Engine::NonEmpty(), Engine::Between(0, ContentLimits::kMaxDamage)),
                   OUTPOST_FIELD(_hitAmount, Engine::NonEmpty()), OUTPOST_FIELD(_impulse, Engine::NonEmpty()),
                   OUTPOST_FIELD(_fireRate, Engine::NonEmpty(),
                                 Engine::Between(ContentLimits::kMinFireInterval, ContentLimits::kMaxFireInterval)));

protected:
    Engine::TemplateRef _bullet;
    std::vector<int> _damage;     // per level
    std::vector<int> _hitAmount;  // targets one bullet may hit, per level
    std::vector<float> _impulse;  // knock-back, per level
    std::vector<float> _fireRate; // seconds between volleys, per level
};
