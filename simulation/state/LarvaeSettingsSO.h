#pragma once

#include "engine/content/AssetRef.h"
#include "simulation/state/ContentLimits.h"
#include "simulation/state/EnemySettingsSO.h"

namespace Enemies::Specials::Larvae
{

// The settings of a larva: the enemy's own values plus its hatching. Once something enemies attack lies on
// its way within `spawnDistance`, it hatches `babyAmount` babies of `prefab` within `spawnRadius` of itself,
// and again every `spawnRate` seconds.
class LarvaeSettingsSO final : public EnemySettingsSO
{
public:
    int babyAmount = 0;
    float spawnDistance = 0.0f;
    float spawnRadius = 0.0f;
    float spawnRate = 0.0f; // seconds
    Engine::TemplateRef prefab;

    // A rate of 0 would hatch a brood every frame; each baby is one more enemy to kill.
    OUTPOST_DERIVED_FIELDS(LarvaeSettingsSO, EnemySettingsSO,
                           OUTPOST_FIELD(babyAmount, Engine::Between(0, ContentLimits::kMaxEnemiesPerSpawn)),
                           OUTPOST_FIELD(spawnDistance, Engine::AtLeast(0)),
                           OUTPOST_FIELD(spawnRadius, Engine::AtLeast(0)),
                           OUTPOST_FIELD(spawnRate, Engine::AtLeast(ContentLimits::kMinHatchInterval)),
                           OUTPOST_FIELD(prefab, Engine::NotNull()));
};

} // namespace Enemies::Specials::Larvae
