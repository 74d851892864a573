#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "simulation/state/GameEnums.h"

// The base of every shop a zone sells. The zone calls OnUpgrade each time one of its levels is bought, while
// the zone's saved level still has its old value; `type` keys that level and the shop's built flag in the
// save record.
//
// Content names `type` "shopType": a component block's own "type" key already holds the class name. Every shop
// must name it, since two shops of one type would share one saved level.
class BaseShopController : public Engine::Behaviour
{
public:
    UpgradeMode type = UpgradeMode::player;

    OUTPOST_FIELDS(BaseShopController,
                   ::Engine::MakeField<ReflectedSelf>(kTypeKey, &ReflectedSelf::type, ::Engine::Required()));

    static constexpr const char* kTypeKey = "shopType";

    virtual void OnUpgrade() = 0;

protected:
    // Opens the upgrade cards of `mode` (the screen hub also stops the bonus buttons meanwhile). Logged when
    // there is no screen hub to open them: the purchase is made all the same.
    void ShowUpgrades(UpgradeMode mode);
};
