/*
 * Places engineers at the shop's spawn point, both for new hires and for those restored from the
 * save. OnUpgrade logs the hire and calls Spawn, which adds the effect and the count to Place.
 */
#include "building/EngineeringShop.h"

#include "engine/content/Instantiate.h"
#include "sdk/TamberAnalytics.h"
#include "simulation/state/SaveFile.h"
#include "simulation/state/StaticData.h"

#include <glm/gtc/quaternion.hpp>

void EngineeringShop::Start()
{
    // A resumed attempt gets back the engineers it had hired, quietly: no effect, and the count stays.
    const int hired = SaveFile::instance().gameData.engineerAmount;
    // Calling Spawn here would count the restored engineers again: 2 saved would become 4.
    for (int i = 0; i < hired; ++i)
    {
        Place();
    }
}

void EngineeringShop::OnUpgrade()
{
    Engine::ParamMap& analytics = StaticData::analytics();
    // The parameter map is shared, so entries of an earlier event would otherwise go out with this
    // one.
    analytics.clear();
    analytics["Level"] = SaveFile::instance().analyticLevel;
    TamberAnalytics::LogEvent("EngineerHired", &analytics, false);
    Spawn();
}

void EngineeringShop::Spawn()
{
    Place();
    if (Engine::ParticleSystem* effect = _spawnEffect.Get())
    {
        effect->Play();
    }
    SaveFile::instance().gameData.engineerAmount += 1;
}

void EngineeringShop::Place()
{
    if (const Engine::Transform* spawnPoint = _spawnPoint.Get())
    {
        Engine::Instantiate(_prefab, spawnPoint->position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}
