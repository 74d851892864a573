#pragma once

#include "building/BaseBonus.h"
#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/scene/Ref.h"
#include "simulation/state/GameEnums.h"

#include <string>

// One configured bonus of the bonus manager (BonusManager::Bonus): the offers of its type show its button;
// `eventName` is both the analytics event and the rewarded placement.
struct BonusManagerBonus
{
    BonusType type = BonusType::nuke;
    std::string eventName;
    Engine::Ref<UI::BaseBonus> bonus;

    OUTPOST_FIELDS(BonusManagerBonus, OUTPOST_FIELD(type), OUTPOST_FIELD(eventName, Engine::NonEmpty()),
                   OUTPOST_FIELD(bonus, Engine::NotNull()));
};

// The heal offer (BonusManager::HealBonus): shown while the hero's health is at or below `showPercent` of its
// maximum; the healing lasts `healTime` seconds. A healing time that is not above 0 could never run (the
// healing step does nothing once its timer has reached its time), so such content does not load.
struct BonusManagerHealBonus : BonusManagerBonus
{
    float showPercent = 0.3f;
    float healTime = 5.0f;

    OUTPOST_DERIVED_FIELDS(BonusManagerHealBonus, BonusManagerBonus, OUTPOST_FIELD(showPercent, Engine::Between(0, 1)),
                           OUTPOST_FIELD(healTime, Engine::Above(0)));
};
