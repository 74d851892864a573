#pragma once

#include "engine/core/ConnectedLink.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Engine
{
class EntityManager;
}

class IShopZone;

// The hero's health at one moment: `health` of `startHealth`.
struct HeroHealth
{
    int32_t health = 0;
    int32_t startHealth = 0;
};

// What the two advertisement triggers of the game scene (the no-enemies interstitial and the shop-zone offer)
// read of the level being played: the hero, the enemies, the subwave and the shop zones. They
// sit below the combat simulation and the level flow, so the level flow fills this in and the application
// connects it once at start-up; every answer is read at the moment of the call, so scene reloads need no
// reconnection.
//
// Until one is connected (tests of the advertisement code alone) Current() answers a link to no level: no
// hero, nothing played, no zones, and the triggers do nothing. Main thread only.
class AdsLevelLink : public Engine::ConnectedLink<AdsLevelLink>
{
public:
    virtual ~AdsLevelLink() = default;

    // ---- the hero ----
    // The hero is placed and followed by the camera; false without a hero spawner.
    virtual bool HeroReady() const { return false; }
    // The hero's health in `entities`; none while the hero spawner holds no hero entity, or one that is
    // destroyed or has no health.
    virtual std::optional<HeroHealth> HeroHealthIn(const Engine::EntityManager& /*entities*/) const
    {
        return std::nullopt;
    }

    // ---- the level being played ----
    // The enemies alive in `entities` (templates and hidden entities left out).
    virtual int32_t EnemiesIn(Engine::EntityManager& /*entities*/) const { return 0; }
    // The subwave being played, counted from 1 across the level; none without a level or a wave player.
    virtual std::optional<int> CurrentSubwave() const { return std::nullopt; }
    // The level's shop zones in the level's order, destroyed ones left out; empty without a level.
    virtual std::vector<IShopZone*> ShopZones() const { return {}; }
};
