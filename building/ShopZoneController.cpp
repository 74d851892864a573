#include "building/ShopZoneController.h"

#include "building/ShopZoneData.h"
#include "engine/conversion/ConversionWorld.h"
#include "engine/core/Log.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "engine/ecs/World.h"
#include "sdk/TamberAnalytics.h"
#include "services/AdsManager.h"
#include "simulation/EntitySpawner.h"
#include "simulation/LevelLayout.h"
#include "simulation/LevelLink.h"
#include "simulation/state/SaveFile.h"
#include "simulation/state/StaticData.h"

#include <algorithm>
#include <string>

namespace
{

// Paid coins rise from the middle of the hero, not from its feet.
constexpr glm::vec3 kCoinStartOffset{0.0f, 1.0f, 0.0f};
// Walking away drains the offer bar at this many times the speed standing fills it.
constexpr float kAdDrainFactor = 2.0f;

// The subwave being played (from 1, across the level), for analytics; 0 without a level.
int CurrentSubwave()
{
    const Managers::LevelLayout* level = SharedECS::LevelLink::Current().PlayedLayout();
    const Enemies::SpawnSystem::EnemySpawnManager* waves = level != nullptr ? level->SpawnManager() : nullptr;
    return waves != nullptr ? waves->currentSubwave() : 0;
}

void SetShown(Engine::GameObject* object, bool shown)
{
    if (object != nullptr && object->activeSelf() != shown)
    {
        object->SetActive(shown);
    }
}

template <class T>
void SetShown(const Engine::Ref<T>& component, bool shown)
{
    if (T* live = component.Get())
    {
        SetShown(&live->gameObject(), shown);
    }
}

} // namespace

// ---- life ----

void ShopZoneController::Start()
{
    // A zone resumed from a mid-level save shows the level it had reached with nothing paid towards the next:
    // coins paid into an unfinished level before the app was left are not given back.
    ShowDisplay();
}

// ---- the zone system's calls ----

void ShopZoneController::PlayerNotInTrigger(float deltaTime)
{
    _inTrigger = false;
    if (!_ad)
    {
        return;
    }
    _adTimer = std::max(0.0f, _adTimer - kAdDrainFactor * deltaTime);
    if (Engine::Image* fill = _adFill.Get())
    {
        fill->SetFillAmount(_adTimer / _adWaitTime);
    }
}

void ShopZoneController::PlayerInTrigger(float deltaTime, Engine::EntityCommandBuffer& ecb,
                                         Engine::EntityManager& manager, ShopZoneData& zone)
{
    // 1.-3. Served, unless there is nothing left to sell; the offer has its own step.
    _inTrigger = true;
    const std::optional<int32_t> price = NextPrice();
    if (!price)
    {
        return;
    }
    if (_ad)
    {
        StandForAd(deltaTime);
        return;
    }

    // 4.-5. A coin is due once the hero has one and has stood `_coolDown` seconds since the last one.
    MoneySO* money = _money.Get();
    if (money == nullptr || money->value() < 1)
    {
        return;
    }
    _timer += deltaTime;
    if (_timer < _coolDown)
    {
        return;
    }

    // 6. One coin; the time beyond the cool-down is dropped, so a frame never pays two.
    _timer = 0.0f;
    _amount += 1;
    money->SetValue(money->value() - 1);

    // 7. The coin flies from the hero into the zone; it only shows the payment.
    if (const auto* hero = manager.TryGet<Engine::LocalToWorld>(SharedECS::LevelLink::Current().Hero()))
    {
        EntitySpawner::SpawnCollectibleToShop(ecb, hero->Position() + kCoinStartOffset, CoinDestination(), manager);
    }

    // 8.-9.
    if (_amount >= *price)
    {
        Upgrade(zone);
        return;
    }
    ShowProgress(_amount, *price);
}

void ShopZoneController::Upgrade(ShopZoneData& zone)
{
    // A sold-out zone has nothing to sell: a reward that arrives after the last level was bought buys nothing.
    if (SoldOut() || !_shop)
    {
        return;
    }
    // 1. The shop sees the old level: its first purchase happens at level 0.
    _shop->OnUpgrade();
    // 2.-4.
    zone.timer = 0.0f;
    _amount = 0;
    SaveFile::instance().gameData.SetShopLevel(_shop->type);
    // 5.-6. Sold out or not follows from the new level.
    ShowDisplay();
}

// ---- the rewarded offer's calls ----

int32_t ShopZoneController::GetNextRemaining() const
{
    const std::optional<int32_t> price = NextPrice();
    return price ? *price - _amount : -1;
}

void ShopZoneController::ShowAd(ShopZoneAdManager& manager)
{
    _adManager = &manager;
    _ignoreSystemTimer = true;
    _ad = true;
    SetShown(_adSign.Get(), true);
    SetShown(_adFill, true);
    SetShown(_text, false);
    SetShown(_fill, false);
}

void ShopZoneController::HideAd()
{
    _adTimer = 0.0f;
    _ignoreSystemTimer = false;
    _ad = false;
    SetShown(_adSign.Get(), false);
    SetShown(_adFill, false);
    SetShown(_text, true);
    SetShown(_fill, true);
}

// ---- helpers ----

int ShopZoneController::Level() const
{
    return _shop ? SaveFile::instance().gameData.GetShopLevel(_shop->type) : 0;
}

std::optional<int32_t> ShopZoneController::NextPrice() const
{
    PricesSO* prices = _prices.Get();
    return prices != nullptr ? prices->PriceAt(Level()) : std::nullopt;
}

void ShopZoneController::ShowDisplay()
{
    if (const std::optional<int32_t> price = NextPrice())
    {
        ShowProgress(0, *price);
        return;
    }
    // Sold out: the last price of the table as fully paid, however far past the table the level has gone.
    PricesSO* prices = _prices.Get();
    const int32_t last = prices != nullptr && !prices->GetPrices().empty() ? prices->GetPrices().back() : 0;
    ShowProgress(last, last);
}

void ShopZoneController::ShowProgress(int32_t paid, int32_t price)
{
    if (Engine::WorldText* text = _text.Get())
    {
        text->text = Engine::Format("{0}/{1}", {std::to_string(paid), std::to_string(price)});
    }
    if (Engine::Image* fill = _fill.Get())
    {
        fill->SetFillAmount(price > 0 ? static_cast<float>(paid) / static_cast<float>(price) : 1.0f);
    }
}

glm::vec3 ShopZoneController::CoinDestination() const
{
    const Engine::Transform* dropPoint = _dropPoint.Get();
    if (SaveFile::instance().Buildings != 0 && dropPoint != nullptr)
    {
        return dropPoint->position();
    }
    return transform().position();
}

void ShopZoneController::StandForAd(float deltaTime)
{
    // 1.-2. The offer bar fills while the hero stands in the zone.
    _adTimer += deltaTime;
    if (Engine::Image* fill = _adFill.Get())
    {
        fill->SetFillAmount(_adTimer / _adWaitTime);
    }
    if (_adTimer < _adWaitTime)
    {
        return;
    }
    // 3. Standing on after the request fills the bar again from the start.
    _adTimer = 0.0f;
    AdsManager::ShowRv(kAdPlacement,
                       [zone = Engine::Ref<ShopZoneController>(this)]
                       {
                           if (ShopZoneController* live = zone.Get())
                           {
                               live->OnAdRewarded();
                           }
                       });
}

void ShopZoneController::OnAdRewarded()
{
    // A second reward for the last level (two requests granted) finds the zone sold out and does nothing.
    if (SoldOut())
    {
        return;
    }
    Engine::ParamMap& analytics = StaticData::analytics();
    analytics.clear();
    analytics["name_upgrade"] = _adEventName;
    analytics["level_analytics"] = SaveFile::instance().analyticLevel;
    analytics["wave"] = CurrentSubwave();
    TamberAnalytics::LogEvent(kAdPlacement, &analytics, false);

    // The coins already paid into the level are spent with it, not given back.
    ShopZoneData detached;
    ShopZoneData* zone = FindZoneData(*this);
    Upgrade(zone != nullptr ? *zone : detached);
    if (ShopZoneAdManager* manager = _adManager.Get())
    {
        manager->SetCooldown();
    }
}

ShopZoneData* ShopZoneController::FindZoneData(const ShopZoneController& controller)
{
    Engine::ConversionWorld* target = Engine::ConversionWorld::Default();
    if (target == nullptr)
    {
        return nullptr;
    }
    Engine::EntityManager& entities = target->world().Entities();
    Engine::Entity found = Engine::Entity::Null;
    entities.CreateQuery<const ShopZoneData>().ForEach(
        [&](Engine::Entity entity, const ShopZoneData& zone)
        {
            if (zone.uiController.Get() == &controller)
            {
                found = entity;
            }
        });
    return entities.TryGet<ShopZoneData>(found);
}
