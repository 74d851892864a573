#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Managers
{

// The one place that turns the saved upgrade counts into entity values. For now it is only the singleton
// and the restore call the hero spawner makes; the upgrades themselves arrive with the upgrade cards.
class UpgradeManager final : public Engine::Behaviour
{
public:
    // The game scene's upgrade manager, set when it wakes; empty once it is destroyed.
    static inline Engine::Ref<UpgradeManager> instance;

    OUTPOST_FIELDS(UpgradeManager);

    // Re-applies the saved upgrade levels of a resumed attempt once the hero is placed. Nothing to apply yet.
    void RestoreUpgrades() {}

protected:
    void Awake() override { instance = this; }
    void OnDestroy() override
    {
        if (instance.Get() == this)
        {
            instance = nullptr;
        }
    }
};

} // namespace Managers
