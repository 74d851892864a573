#pragma once

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "simulation/state/GameEnums.h"

// The switches of a development build: a level to jump to, money to start with, a hero and weapons to force,
// the vending machines and the wave save. The game acts on none of them. The loader, the level controller,
// the level list, the hero's weapon holder and the debug panel hold the asset, and the debug panel alone
// asks ShowDebugPanel, which answers false whatever is authored: a shipped game never shows that panel.
class DebugSO : public Engine::Asset
{
public:
    int level = -1;
    int startMoney = 0;
    bool changeHero = false;
    HeroType hero = HeroType::soldier;
    bool changeWeapons = false;
    CharacterWeaponType leftHand = CharacterWeaponType::none;
    CharacterWeaponType rightHand = CharacterWeaponType::none;
    bool vendingMachines = true;
    bool waveSave = true;

    // Whether the debug panel may show itself: never.
    bool ShowDebugPanel() const { return false; }

    OUTPOST_FIELDS(DebugSO, OUTPOST_FIELD(showDebugPanel), OUTPOST_FIELD(level), OUTPOST_FIELD(startMoney),
                   OUTPOST_FIELD(changeHero), OUTPOST_FIELD(hero), OUTPOST_FIELD(changeWeapons),
                   OUTPOST_FIELD(leftHand), OUTPOST_FIELD(rightHand), OUTPOST_FIELD(vendingMachines),
                   OUTPOST_FIELD(waveSave));

private:
    // Authored, and deliberately not consulted by ShowDebugPanel.
    bool showDebugPanel = false;
};
