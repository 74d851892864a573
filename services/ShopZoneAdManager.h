#pragma once

#include "engine/content/AssetRef.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "services/IShopZone.h"
#include "simulation/state/MoneySO.h"

#include <cstdint>
#include <vector>

// The rewarded offer of a level: when the hero is short of coins, one shop zone at a time (the one with the
// most coins still to pay for its next level) sells that level for a watched advertisement instead. It lives
// in the level's layout with the level's own values; the level's zones, its subwave and the hero come through
// AdsLevelLink.
//
// Once per second of game time, from subwave `_minWave` on and while the hero is ready: the most expensive
// zone is found; while the coins held are more than `_moneyPercent` of what it still needs, no zone offers;
// otherwise the offer goes to that zone unless the hero is standing in it (the offer then stays where it is
// until the hero leaves). A watched offer pauses the offer for `_cooldown` seconds. Without any zone the
// offer is taken down and nothing else is read. Main thread only.
class ShopZoneAdManager : public Engine::Behaviour
{
public:
    OUTPOST_FIELDS(ShopZoneAdManager, OUTPOST_FIELD(_minWave, Engine::AtLeast(0)),
                   OUTPOST_FIELD(_moneyPercent, Engine::Between(0, 1)), OUTPOST_FIELD(_cooldown, Engine::AtLeast(0)),
                   OUTPOST_FIELD(_money, Engine::NotNull()));

    // Moves the offer onto `zone`: the zone that showed it before goes back to taking coins.
    void Offer(IShopZone& zone);
    // A zone's offer advertisement was watched: that zone goes back to taking coins and the offer pauses for
    // `_cooldown` seconds.
    void SetCooldown();

    // The zone with the most coins still to pay: the first of `zones` unless a later one needs strictly more
    // (a sold-out zone, -1, loses to every zone with a price left). `zones` must not be empty.
    static IShopZone& FindExpensiveZone(const std::vector<IShopZone*>& zones);

    // The zone that shows the offer; empty when none does.
    IShopZone* showingAd() const { return _showingAd.Get(); }

    // The authored values, for tests that build the manager in code.
    void SetValues(int minWave, float moneyPercent, float cooldown, MoneySO* money);

protected:
    void Update() override;

private:
    // Steps 1 to 4 of a frame: whether the offer is decided this frame.
    bool StepDue(float deltaTime);
    // Takes the offer off the zone that shows it, if any.
    void HideOffer();
    int32_t Money() const;

    int _minWave = 0;
    float _moneyPercent = 0.5f;
    float _cooldown = 30.0f;
    Engine::AssetRef<MoneySO> _money;

    float _timer = 0.0f;
    float _cooldownTimer = 0.0f;
    Engine::Ref<IShopZone> _showingAd;
};
