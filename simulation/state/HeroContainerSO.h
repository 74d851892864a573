#pragma once

#include "engine/content/Asset.h"
#include "engine/content/AssetRef.h"
#include "engine/content/Fields.h"
#include "simulation/state/GameEnums.h"
#include "simulation/state/PlayerSettingsSO.h"

#include <string>
#include <vector>

// The list of heroes, in the order the hero shop shows them.
class HeroContainerSO : public Engine::Asset
{
public:
    // One hero.
    struct HeroContainer
    {
        HeroType type = HeroType::soldier;
        Engine::TemplateRef gamePrefab; // spawned in play
        Engine::TemplateRef menuPrefab; // shown in the hero shop
        std::string heroSprite;         // picture path for the shop; not read by the code
        int levelOpen = 0;              // the hero may be chosen once the zone number is greater than this
        std::string name;               // shown in the hero shop
        Engine::AssetRef<PlayerSettingsSO> settings;

        OUTPOST_FIELDS(HeroContainer, OUTPOST_FIELD(type), OUTPOST_FIELD(gamePrefab, Engine::NotNull()),
                       OUTPOST_FIELD(menuPrefab, Engine::NotNull()), OUTPOST_FIELD(heroSprite),
                       OUTPOST_FIELD(levelOpen), OUTPOST_FIELD(name), OUTPOST_FIELD(settings, Engine::NotNull()));
    };

    int Length() const { return static_cast<int>(_heroes.size()); }
    // Entry `index`; requires 0 <= index < Length() (asserts).
    const HeroContainer& GetData(int index) const;
    // The first entry of that type, or nullptr.
    const HeroContainer* GetHero(HeroType type) const;
    // The first entry with that levelOpen, or nullptr.
    const HeroContainer* GetHero(int levelOpen) const;

    OUTPOST_FIELDS(HeroContainerSO, OUTPOST_FIELD(_heroes, Engine::NonEmpty()));

private:
    std::vector<HeroContainer> _heroes;
};
