#pragma once

#include "services/AdsLevelLink.h"

namespace Managers
{

// The level flow's side of the advertisement triggers' link: every answer is read from the game scene's
// managers (the game manager, its level, the hero spawner) and from the entities handed in, at the moment of
// the call. Stateless; the application connects the one instance at start-up.
class FlowAdsLink final : public AdsLevelLink
{
public:
    static FlowAdsLink& Instance();

    bool HeroReady() const override;
    std::optional<HeroHealth> HeroHealthIn(const Engine::EntityManager& entities) const override;

    int32_t EnemiesIn(Engine::EntityManager& entities) const override;
    std::optional<int> CurrentSubwave() const override;
    std::vector<IShopZone*> ShopZones() const override;
};

} // namespace Managers
