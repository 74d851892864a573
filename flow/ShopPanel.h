#pragma once

#include "engine/content/AssetRef.h"
#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/core/EnumNames.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "simulation/state/HeroContainerSO.h"
#include "simulation/state/PlayerSettingsSO.h"

#include <optional>
#include <string>
#include <vector>

// What a stat row of a hero panel compares with the default hero.
enum class ShopPanelStat
{
    moveSpeed = 0, // the character settings' maxVelocity
    fireRate = 1,  // the hero's fireRateMod
};

OUTPOST_ENUM_NAMES(ShopPanelStat, "moveSpeed", "fireRate");

// One hero's page of the hero shop: the hero's menu model, and how its stats compare with the default hero's.
// A stat the hero shares with the default hero shows no row at all; any other reads as a whole percentage
// up or down ("SPEED +20%").
class ShopPanel final : public Engine::Behaviour
{
public:
    using Stat = ShopPanelStat;

    // One stat row: its text sits on the row's object, so hiding the text's parent hides the row.
    struct StatField
    {
        Stat type = Stat::moveSpeed;
        Engine::Ref<Engine::Text> text;
        std::string name; // shown before the value

        OUTPOST_FIELDS(StatField, OUTPOST_FIELD(type), OUTPOST_FIELD(text, Engine::NotNull()), OUTPOST_FIELD(name));
    };

    OUTPOST_FIELDS(ShopPanel, OUTPOST_FIELD(_stats), OUTPOST_FIELD(_defaultPlayer, Engine::NotNull()),
                   OUTPOST_FIELD(_charPoint, Engine::NotNull()));

    // Shows `hero`: a copy of its menu model under the model point, and every stat row against the default
    // hero. A hero without settings shows its model and leaves the rows as they are (logged).
    void Init(const HeroContainerSO::HeroContainer& hero);
    // Fills one row: hidden when the values are (approximately) equal, else "<name> +N%" or "<name> -N%".
    void SetStat(const StatField& field, float defaultValue, float heroValue) const;

    // The hero this panel shows; nullptr before Init.
    const HeroContainerSO::HeroContainer* Data() const { return _data ? &*_data : nullptr; }

    // The value text of a hero value against a default one: the difference in percent, worked out in 32-bit
    // floats with every step rounded, then "+{0}%" rounded down when the hero's value is greater, else
    // "-{0}%" with the value rounded up (towards zero for a loss). Empty when the percentage is not a finite
    // number (a default of zero).
    static std::string ValueText(float defaultValue, float heroValue);

private:
    std::vector<StatField> _stats;
    Engine::AssetRef<PlayerSettingsSO> _defaultPlayer;
    Engine::Ref<Engine::Transform> _charPoint;
    std::optional<HeroContainerSO::HeroContainer> _data;
};
