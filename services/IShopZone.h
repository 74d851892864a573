#pragma once

#include "engine/async/CancellationToken.h"

#include <cstdint>

class ShopZoneAdManager;

// What the rewarded offer sees of a shop zone. The zones are built above the advertisement code, so the
// offer reaches them only through this; a Ref can hold it.
class IShopZone
{
public:
    // The coins still missing for the zone's next level; -1 once the zone has sold its last level.
    virtual int32_t GetNextRemaining() const = 0;
    // Switches the zone to selling its next level for a rewarded advertisement, on behalf of `manager`.
    virtual void ShowAd(ShopZoneAdManager& manager) = 0;
    // Switches the zone back to taking coins.
    virtual void HideAd() = 0;
    // The zone is serving the hero who stands in it; the offer is never moved onto such a zone.
    virtual bool InTrigger() const = 0;
    // The zone's object lifetime.
    virtual Engine::CancellationToken DestroyCancellationToken() const = 0;

protected:
    ~IShopZone() = default;
};
