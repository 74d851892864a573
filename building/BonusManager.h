#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "simulation/BonusInfo.h"

// The scene's holder of the bonus buttons. Its own scene object is shown by the start tap and hidden when the
// level is won or lost; while it is hidden no button shows. For now it is only that object and the
// singleton; the buttons and their offers arrive with the bonuses.
class BonusManager final : public Engine::Behaviour, public Managers::IBonusButtons
{
public:
    // The game scene's bonus manager, set when it wakes; empty once it is destroyed.
    static inline Engine::Ref<BonusManager> instance;

    OUTPOST_FIELDS(BonusManager);

    // Whether the bonus buttons take taps: off while the upgrade cards are open. The buttons arrive with the
    // bonuses; until then only the state is kept.
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool interactable() const { return _interactable; }

    // A timed offer of the wave player; the buttons that show it arrive with the bonuses.
    void Show(const Managers::BonusInfo& /*entry*/, float /*time*/) override {}
    Engine::CancellationToken DestroyCancellationToken() const override
    {
        return Engine::Behaviour::DestroyCancellationToken();
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool _interactable = true;
};
