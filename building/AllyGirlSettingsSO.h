#pragma once

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"

// The ally's tuning: the range within which an enemy becomes her target, and how far from the hero she keeps.
class AllyGirlSettingsSO final : public Engine::Asset
{
public:
    float aimDistance = 0.0f;
    float playerOffset = 0.0f;

    OUTPOST_FIELDS(AllyGirlSettingsSO, OUTPOST_FIELD(aimDistance, Engine::AtLeast(0)),
                   OUTPOST_FIELD(playerOffset, Engine::AtLeast(0)));
};
