#include "services/ShopZoneAdManager.h"

#include "engine/core/Time.h"
#include "services/AdsLevelLink.h"

#include <cassert>
#include <optional>

void ShopZoneAdManager::Update()
{
    if (!StepDue(Engine::Time::deltaTime()))
    {
        return;
    }
    // 5. A level without zones has nothing to offer: whatever still shows an offer is taken down.
    const std::vector<IShopZone*> zones = AdsLevelLink::Current().ShopZones();
    if (zones.empty())
    {
        HideOffer();
        return;
    }
    IShopZone& zone = FindExpensiveZone(zones);
    // 6.
    const int32_t remaining = zone.GetNextRemaining();
    const int32_t money = Money();
    // 7. Enough coins to get there soon: no offer, and no cool-down either.
    if (_moneyPercent * static_cast<float>(remaining) < static_cast<float>(money))
    {
        HideOffer();
        return;
    }
    // 8., 9. The offer never moves onto the zone the hero stands in; it stays where it is until the hero leaves.
    if (&zone != _showingAd.Get() && !zone.InTrigger())
    {
        Offer(zone);
    }
}

bool ShopZoneAdManager::StepDue(float deltaTime)
{
    // 1. The timers stand still before the offer's first subwave and while the hero is not ready.
    const AdsLevelLink& level = AdsLevelLink::Current();
    const std::optional<int> subwave = level.CurrentSubwave();
    if (!level.HeroReady() || !subwave || *subwave < _minWave)
    {
        return false;
    }
    // 2.
    _timer -= deltaTime;
    _cooldownTimer -= deltaTime;
    // 3. At most once per second of game time.
    if (_timer > 0.0f)
    {
        return false;
    }
    _timer = 1.0f;
    // 4.
    return _cooldownTimer <= 0.0f;
}

IShopZone& ShopZoneAdManager::FindExpensiveZone(const std::vector<IShopZone*>& zones)
{
    assert(!zones.empty() && "the offer needs at least one zone to choose from");
    IShopZone* expensive = zones.front();
    for (size_t i = 1; i < zones.size(); ++i)
    {
        if (zones[i]->GetNextRemaining() > expensive->GetNextRemaining())
        {
            expensive = zones[i];
        }
    }
    return *expensive;
}

void ShopZoneAdManager::Offer(IShopZone& zone)
{
    if (_showingAd.Get() == &zone)
    {
        return;
    }
    HideOffer();
    _showingAd = &zone;
    zone.ShowAd(*this);
}

void ShopZoneAdManager::SetCooldown()
{
    HideOffer();
    _cooldownTimer = _cooldown;
}

void ShopZoneAdManager::SetValues(int minWave, float moneyPercent, float cooldown, MoneySO* money)
{
    _minWave = minWave;
    _moneyPercent = moneyPercent;
    _cooldown = cooldown;
    _money = Engine::AssetRef<MoneySO>(money);
}

void ShopZoneAdManager::HideOffer()
{
    if (IShopZone* zone = _showingAd.Get())
    {
        zone->HideAd();
    }
    _showingAd = nullptr;
}

int32_t ShopZoneAdManager::Money() const
{
    const MoneySO* money = _money.Get();
    return money != nullptr ? money->value() : 0;
}
