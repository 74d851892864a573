/*
 * Finds heroes by position, type or opening level; the searches run from the front, so the
 * earliest of several matches wins.
 */
#include "simulation/state/HeroContainerSO.h"

#include <algorithm>
#include <cassert>

const HeroContainerSO::HeroContainer& HeroContainerSO::GetData(int index) const
{
    assert(index >= 0 && index < Length() && "hero index out of range");
    return _heroes[static_cast<size_t>(index)];
}

const HeroContainerSO::HeroContainer* HeroContainerSO::GetHero(HeroType type) const
{
    const auto found =
        std::find_if(_heroes.begin(), _heroes.end(), [type](const HeroContainer& hero) { return hero.type == type; });
    // The pointer leads into _heroes, so it must not outlive the asset.
    return found != _heroes.end() ? &*found : nullptr;
}

const HeroContainerSO::HeroContainer* HeroContainerSO::GetHero(int levelOpen) const
{
    // The match is exact, not a threshold: with entries at 0 and 5, asking for 3 gives nullptr.
    const auto found = std::find_if(_heroes.begin(), _heroes.end(),
                                    [levelOpen](const HeroContainer& hero) { return hero.levelOpen == levelOpen; });
    return found != _heroes.end() ? &*found : nullptr;
}
