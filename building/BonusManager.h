#pragma once

#include "building/BonusManagerEntries.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "simulation/BonusInfo.h"

#include <vector>

// The scene's holder of the bonus buttons. The wave player asks it to show a timed offer, the hero's health
// bar asks it for the heal offer, and the upgrade cards switch the buttons' taps off and on. When it wakes it
// hides every button and then its own object; the start tap shows that object and the level's end hides it,
// and while it is hidden no button shows. It also ends a coin magnet left from an earlier level.
class BonusManager final : public Engine::Behaviour, public Managers::IBonusButtons
{
public:
    using Bonus = BonusManagerBonus;
    using HealBonus = BonusManagerHealBonus;

    // The game scene's bonus manager, set when it wakes; empty once it is destroyed.
    static inline Engine::Ref<BonusManager> instance;

    OUTPOST_FIELDS(BonusManager, OUTPOST_FIELD(_heal), OUTPOST_FIELD(_bonuses));

    // Shows the button of the first configured bonus of `info.type`, counting down from `time` seconds; an
    // offer of a type without a button is ignored.
    void Show(const Managers::BonusInfo& info, float time) override;
    // Shows the heal button, which never counts down.
    void ShowHeal();
    // Whether the timed buttons take taps: off while the upgrade cards are open. The heal button always does.
    void SetInteractable(bool interactable);
    bool interactable() const { return _interactable; }

    const HealBonus& heal() const { return _heal; }
    const std::vector<Bonus>& bonuses() const { return _bonuses; }

    Engine::CancellationToken DestroyCancellationToken() const override
    {
        return Engine::Behaviour::DestroyCancellationToken();
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    HealBonus _heal;
    std::vector<Bonus> _bonuses;
    bool _interactable = true;
};
