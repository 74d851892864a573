#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "services/IShopZone.h"

// The rewarded offer of the game scene: at most one shop zone at a time sells its next level for a watched
// advertisement. For now it only keeps that zone and takes the offer off it once it has been watched; which
// zone gets the offer, when, and the pause after a watched one arrive with the offer's pacing.
class ShopZoneAdManager : public Engine::Behaviour
{
public:
    OUTPOST_FIELDS(ShopZoneAdManager);

    // Moves the offer onto `zone`: the zone that showed it before goes back to taking coins.
    void Offer(IShopZone& zone);
    // A zone's offer advertisement was watched: that zone goes back to taking coins.
    void SetCooldown();

    // The zone that shows the offer; empty when none does.
    IShopZone* showingAd() const { return _showingAd.Get(); }

private:
    Engine::Ref<IShopZone> _showingAd;
};
