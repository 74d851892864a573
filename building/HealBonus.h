#pragma once

#include "building/BaseBonus.h"
#include "building/HeroHealthBar.h"
#include "engine/content/Fields.h"
#include "engine/scene/Ref.h"

namespace Engine
{
class EndSimulationEntityCommandBufferSystem;
}

// The heal button. It never counts down and never hides by itself: the hero's health bar shows it and hides
// it again. Its reward hides it, marks the bonus healing on the hero's bar, and puts the healing on the hero
// (HealBonusData, from the end of this frame's simulation): immune, the bar filling up over the heal offer's
// time, then full health.
class HealBonus final : public UI::BaseBonus
{
public:
    // The hero's bar, set by that bar when it starts; empty once it is destroyed.
    static inline Engine::Ref<IHeroHealthBar> heroBar;

    OUTPOST_DERIVED_FIELDS(HealBonus, UI::BaseBonus);

    void OnRvWatched() override;

protected:
    void Start() override;
    // The heal button does not count down.
    void Update() override {}

private:
    Engine::EndSimulationEntityCommandBufferSystem* _ecbSystem = nullptr;
};
