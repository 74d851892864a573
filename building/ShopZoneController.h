#pragma once

#include "building/BasePlayerInTrigger.h"
#include "building/BaseShopController.h"
#include "building/PricesSO.h"
#include "engine/content/AssetRef.h"
#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "services/IShopZone.h"
#include "services/ShopZoneAdManager.h"
#include "simulation/state/MoneySO.h"

#include <cstdint>
#include <optional>
#include <string>

// One shop zone on the ground. While the hero stands still in it, the hero's coins are paid into it one at a
// time, at most one a frame and one per `_coolDown` seconds of standing; when the price of the zone's next
// level is paid, the zone's shop sells that level and the zone's level rises. The display shows the coins
// paid over the price ("{0}/{1}") and a bar. While the rewarded offer has put the zone into offer mode,
// standing in it fills the offer bar instead, and a full bar asks for a rewarded advertisement that buys the
// next level.
//
// The zone's level is the number of levels bought in this level attempt: the shop level of the shop's type
// in the save record. It is read afresh at every use, so the zone follows the record (another zone selling the
// same shop, a fresh attempt), and once it is past the price table the zone is sold out for the attempt: it
// takes no coins, buys nothing, answers -1 for the coins it still needs, and shows the last price as paid.
class ShopZoneController final : public BasePlayerInTrigger, public IShopZone
{
public:
    // The placement of the offer's advertisement, and the event logged when it buys a level.
    static constexpr const char* kAdPlacement = "Upgrade_rv";

    OUTPOST_FIELDS(ShopZoneController, OUTPOST_FIELD(_adEventName), OUTPOST_FIELD(_shop, Engine::NotNull()),
                   OUTPOST_FIELD(_dropPoint, Engine::NotNull()), OUTPOST_FIELD(_money, Engine::NotNull()),
                   OUTPOST_FIELD(_fill, Engine::NotNull()), OUTPOST_FIELD(_text, Engine::NotNull()),
                   OUTPOST_FIELD(_coolDown, Engine::AtLeast(0)), OUTPOST_FIELD(_prices, Engine::NotNull()),
                   OUTPOST_FIELD(_adFill, Engine::NotNull()), OUTPOST_FIELD(_adSign, Engine::NotNull()),
                   OUTPOST_FIELD(_adWaitTime, Engine::Above(0)));

    // ---- the zone system's calls ----
    // No contact at all: the zone stops serving; in offer mode the offer bar drains at twice the speed it fills.
    void PlayerNotInTrigger(float deltaTime) override;
    // Pays a coin when one is due, buys the next level once it is paid, or runs the offer in offer mode.
    void PlayerInTrigger(float deltaTime, Engine::EntityCommandBuffer& ecb, Engine::EntityManager& manager,
                         ShopZoneData& zone) override;

    // Buys the next level: the shop sells it (while the saved level is still the old one), the stand-still wait
    // starts over, the coins paid are spent, and the saved level rises. Nothing once the zone is sold out.
    void Upgrade(ShopZoneData& zone);

    // ---- the rewarded offer's calls ----
    int32_t GetNextRemaining() const override;
    void ShowAd(ShopZoneAdManager& manager) override;
    void HideAd() override;
    bool InTrigger() const override { return _inTrigger; }
    Engine::CancellationToken DestroyCancellationToken() const override
    {
        return Engine::Behaviour::DestroyCancellationToken();
    }

protected:
    void Start() override;

private:
    // The zone's level: the levels of its shop bought in this attempt.
    int Level() const;
    // The price of the zone's next level; none once the zone is sold out.
    std::optional<int32_t> NextPrice() const;
    bool SoldOut() const { return !NextPrice(); }
    // The display after a purchase and before the first frame: nothing paid of the next price, or the last
    // price shown as paid once sold out.
    void ShowDisplay();
    void ShowProgress(int32_t paid, int32_t price);
    // Where a paid coin flies to: the building's drop point when the zones are buildings, else the zone.
    glm::vec3 CoinDestination() const;
    // The offer's part of PlayerInTrigger.
    void StandForAd(float deltaTime);
    // The offer's advertisement was watched.
    void OnAdRewarded();
    // This zone's component on its entity, for a purchase that does not come from the zone system.
    static ShopZoneData* FindZoneData(const ShopZoneController& controller);

    std::string _adEventName;
    Engine::Ref<BaseShopController> _shop;
    Engine::Ref<Engine::Transform> _dropPoint;
    Engine::AssetRef<MoneySO> _money;
    Engine::Ref<Engine::Image> _fill;
    Engine::Ref<Engine::WorldText> _text;
    float _coolDown = 0.1f;
    Engine::AssetRef<PricesSO> _prices;
    Engine::Ref<Engine::Image> _adFill;
    Engine::Ref<Engine::GameObject> _adSign;
    float _adWaitTime = 3.0f;

    float _timer = 0.0f;
    float _adTimer = 0.0f;
    int32_t _amount = 0;
    bool _ad = false;
    Engine::Ref<ShopZoneAdManager> _adManager;
    bool _inTrigger = false;
};
