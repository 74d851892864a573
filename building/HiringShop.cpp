/*
 * Keeps placing a unit apart from counting it: Spawn does both, while Start replays the saved
 * count through Place alone.
 */
#include "building/HiringShop.h"

#include "engine/content/Instantiate.h"
#include "sdk/TamberAnalytics.h"
#include "simulation/state/SaveFile.h"
#include "simulation/state/StaticData.h"

#include <glm/gtc/quaternion.hpp>

void HiringShop::Start()
{
    // A resumed attempt gets back the units it had hired, quietly: no effect, and the count stays.
    const int hired = HiredCount();
    // A saved count of 3 places three units and stays 3; going through Spawn would raise it to 6.
    for (int i = 0; i < hired; ++i)
    {
        Place();
    }
}

void HiringShop::OnUpgrade()
{
    Engine::ParamMap& analytics = StaticData::analytics();
    // The map is shared, so entries left from another event must go first.
    analytics.clear();
    analytics["Level"] = SaveFile::instance().analyticLevel;
    TamberAnalytics::LogEvent(HiredEvent(), &analytics, false);
    Spawn();
}

void HiringShop::Spawn()
{
    Place();
    if (Engine::ParticleSystem* effect = _spawnEffect.Get())
    {
        effect->Play();
    }
    HiredCount() += 1;
}

void HiringShop::Place()
{
    if (const Engine::Transform* spawnPoint = _spawnPoint.Get())
    {
        Engine::Instantiate(_prefab, spawnPoint->position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}
