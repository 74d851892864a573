/*
 * Puts hired soldiers into the scene, one per purchase and, on start, one for each that the save
 * already counts. Both paths go through Place, while only Spawn plays the effect and raises the
 * saved count, so resuming with three soldiers leaves the count at three.
 */
#include "building/SoldierShop.h"

#include "engine/content/Instantiate.h"
#include "sdk/TamberAnalytics.h"
#include "simulation/state/SaveFile.h"
#include "simulation/state/StaticData.h"

#include <glm/gtc/quaternion.hpp>

void SoldierShop::Start()
{
    // A resumed attempt gets back the soldiers it had hired, quietly: no effect, and the count stays.
    const int hired = SaveFile::instance().gameData.soldierAmount;
    for (int i = 0; i < hired; ++i)
    {
        Place();
    }
}

void SoldierShop::OnUpgrade()
{
    // The map is shared between events, so values left by an earlier one are cleared first.
    Engine::ParamMap& analytics = StaticData::analytics();
    analytics.clear();
    analytics["Level"] = SaveFile::instance().analyticLevel;
    TamberAnalytics::LogEvent("SoldierHired", &analytics, false);
    Spawn();
}

void SoldierShop::Spawn()
{
    Place();
    if (Engine::ParticleSystem* effect = _spawnEffect.Get())
    {
        effect->Play();
    }
    SaveFile::instance().gameData.soldierAmount += 1;
}

void SoldierShop::Place()
{
    if (const Engine::Transform* spawnPoint = _spawnPoint.Get())
    {
        Engine::Instantiate(_prefab, spawnPoint->position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}
