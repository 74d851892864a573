#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "flow/LosePanel.h"
#include "flow/StartScreen.h"
#include "flow/UpgradesPanel.h"
#include "flow/WinPanel.h"
#include "simulation/EnemyCounter.h"
#include "simulation/state/GameEnums.h"

#include <vector>

// The screen hub of the game scene: it knows the HUD's panels and the subwave counter, and switches two
// authored groups of objects between the full-screen state (start screen, end panels) and the playing state.
// The start screen and the radar join it with their own work.
class UIManager final : public Engine::Behaviour
{
public:
    // The game scene's hub, set when it wakes; empty once it is destroyed.
    static inline Engine::Ref<UIManager> instance;

    OUTPOST_FIELDS(UIManager, OUTPOST_FIELD(_upgrades), OUTPOST_FIELD(_losePanel), OUTPOST_FIELD(_winPanel),
                   OUTPOST_FIELD(_startScreen), OUTPOST_FIELD(_enemyCounter), OUTPOST_FIELD(_disableOnScreens),
                   OUTPOST_FIELD(_enableOnScreens));

    // The start screen; nullptr when the hub names none.
    ::StartScreen* StartScreen() const { return _startScreen.Get(); }

    // The HUD's subwave counter; nullptr when the hub names none.
    ::EnemyCounter* EnemyCounter() const { return _enemyCounter.Get(); }

    // A shop reached an upgrade point: the bonus buttons stop taking taps and the cards of `mode` open. When
    // the area has nothing to offer nothing opens and the bonus buttons take taps again.
    void ShowUpgrades(UpgradeMode mode);
    // The level is won / lost: the upgrade panel goes, the end panel is asked to open, the full-screen state.
    void ShowWin();
    void ShowLose();
    // Shows the objects of `_enableOnScreens` exactly when `showScreen` is true and those of
    // `_disableOnScreens` exactly when it is false.
    void SetScreenObjects(bool showScreen);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void HideUpgrades();

    Engine::Ref<UpgradesPanel> _upgrades;
    Engine::Ref<UI::LosePanel> _losePanel;
    Engine::Ref<UI::WinPanel> _winPanel;
    Engine::Ref<::StartScreen> _startScreen;
    Engine::Ref<::EnemyCounter> _enemyCounter;
    std::vector<Engine::Ref<Engine::GameObject>> _disableOnScreens;
    std::vector<Engine::Ref<Engine::GameObject>> _enableOnScreens;
};
