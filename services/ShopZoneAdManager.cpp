#include "services/ShopZoneAdManager.h"

void ShopZoneAdManager::Offer(IShopZone& zone)
{
    if (_showingAd.Get() == &zone)
    {
        return;
    }
    if (IShopZone* previous = _showingAd.Get())
    {
        previous->HideAd();
    }
    _showingAd = &zone;
    zone.ShowAd(*this);
}

void ShopZoneAdManager::SetCooldown()
{
    if (IShopZone* zone = _showingAd.Get())
    {
        zone->HideAd();
    }
    _showingAd = nullptr;
}
