#pragma once

#include "simulation/state/GameEnums.h"
#include "simulation/state/HeroContainerSO.h"

#include <string>

// The one way the game turns a hero type into its catalogue entry: the hero spawner, the upgrades (the
// hero's settings) and the hero shop all go through it, so they agree on which hero is meant.
//
// A save may name a hero the catalogue lacks (an older or edited save, a catalogue trimmed in a later
// version). Rather than leaving the scene without a hero, the lookup falls back to the catalogue's first
// entry and logs an error naming the catalogue and the missing type.
class HeroLookup
{
public:
    // The first entry of `type`, else the first entry of the catalogue (logged). nullptr only when there is
    // no catalogue or it is empty (logged too).
    static const HeroContainerSO::HeroContainer* Find(const HeroContainerSO* heroes, HeroType type);
    // The entry of the hero the save record selects (SaveFile::selectedHero), by the same rule.
    static const HeroContainerSO::HeroContainer* Selected(const HeroContainerSO* heroes);
    // How messages name a hero type: "roller", or the number for a value no name covers (a save written by
    // a later version).
    static std::string TypeText(HeroType type);
};
