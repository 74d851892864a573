#pragma once

#include "engine/content/AssetRef.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "simulation/state/DollarsSO.h"

namespace UI
{

// The panel of a lost level. It opens at once and pays the attempt's kills into the meta currency; since it
// opens inside the loss, before the loss writes the save file, those dollars are in the file at once.
// Restart plays the level again, with an interstitial. The panel's object is authored hidden; Restart is
// bound to its button (LosePanelButton). Main thread only.
class LosePanel final : public Engine::Behaviour
{
public:
    OUTPOST_FIELDS(LosePanel, OUTPOST_FIELD(_dollars, Engine::NotNull()));

    // Called by UIManager::ShowLose: shows the panel and pays the kills.
    void Show();
    // The first press only: the interstitial "Restart", then the game scene again.
    void Restart();

private:
    Engine::AssetRef<DollarsSO> _dollars;
    bool _pressed = false;
};

} // namespace UI
