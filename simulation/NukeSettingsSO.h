#pragma once

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "simulation/state/ContentLimits.h"

#include <cstdint>

// The tuning of the nuke's blast ring: its full radius, the time base of its growth, the damage it deals each
// frame to every enemy inside, and its radius at impact. The ring grows by _radius / _duration a second, so
// a duration that is not above 0 could never grow it: such a file does not load.
class NukeSettingsSO final : public Engine::Asset
{
public:
    OUTPOST_FIELDS(NukeSettingsSO, OUTPOST_FIELD(_radius, Engine::Above(0)), OUTPOST_FIELD(_duration, Engine::Above(0)),
                   OUTPOST_FIELD(_damage, Engine::Between(0, ContentLimits::kMaxDamage)),
                   OUTPOST_FIELD(_startRadius, Engine::AtLeast(0)));

    float GetRadius() const { return _radius; }
    float GetDuration() const { return _duration; }
    int32_t GetDamage() const { return _damage; }
    float GetStartRadius() const { return _startRadius; }

private:
    float _radius = 10.0f;
    float _duration = 2.0f;
    int32_t _damage = 0;
    float _startRadius = 0.0f;
};
