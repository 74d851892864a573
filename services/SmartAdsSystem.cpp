#include "services/SmartAdsSystem.h"

#include "services/AdsLevelLink.h"
#include "services/AdsManager.h"

#include <optional>

void SmartAdsSystem::OnUpdate()
{
    // 1. The run conditions keep the system from running while no interstitial could be shown.
    // 2. A second of game time.
    _timer += Time().DeltaTime;
    if (_timer < kCheckSeconds)
    {
        return;
    }
    // 3.
    _timer = 0.0f;
    // 4.
    if (NoEnemiesAndHealthyHero())
    {
        AdsManager::ShowInter(kPlacement);
    }
}

bool SmartAdsSystem::NoEnemiesAndHealthyHero() const
{
    const AdsLevelLink& level = AdsLevelLink::Current();
    // A hero entity that is missing (being replaced) or destroyed has no health to judge: no request.
    const std::optional<HeroHealth> hero = level.HeroHealthIn(Entities());
    if (!hero)
    {
        return false;
    }
    const bool healthy = static_cast<float>(hero->health) > kHealthFraction * static_cast<float>(hero->startHealth);
    return healthy && level.EnemiesIn(Entities()) == 0;
}
