#pragma once

#include "engine/ecs/System.h"

// The no-enemies interstitial: after each second of game time counted, when no enemy is alive and the hero
// has more than 15% of its health, it asks for the interstitial "NoEnemiesInter" (the pacing gate has the
// last word). The second is meant to count only in frames where an interstitial could be shown at all (the
// hero ready, the level not decided, the suite's adapter up and its gate open): those are the run conditions
// it is registered with. The count is kept by the system, which lives with the world, so a reload of the game
// scene carries it over.
//
// It makes no entity query of its own, so under its conditions it runs every frame whatever exists; the hero
// and the enemies are read through AdsLevelLink. Main thread.
class SmartAdsSystem final : public Engine::System
{
public:
    static constexpr const char* kPlacement = "NoEnemiesInter";
    // Game seconds between two checks.
    static constexpr float kCheckSeconds = 1.0f;
    // The hero must have more than this fraction of its maximum health (exactly this does not qualify).
    static constexpr float kHealthFraction = 0.15f;

    // Game seconds counted towards the next check.
    float timer() const { return _timer; }

protected:
    void OnUpdate() override;

private:
    // The check itself: the hero healthy enough and no enemy alive.
    bool NoEnemiesAndHealthyHero() const;

    float _timer = 0.0f;
};
