#pragma once

#include "engine/content/AssetRef.h"
#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "flow/LevelListSO.h"
#include "flow/Pause.h"
#include "simulation/state/DebugSO.h"
#include "simulation/state/MoneySO.h"

#include <string_view>
#include <vector>

namespace UI
{

// The debug panel: a pause panel with the tools of a development build (play any level, add coins, reset the
// progress, win or lose at once, hide the rest of the interface). Before its first frame it hides its own
// object unless DebugSO::ShowDebugPanel answers true, which it never does, so a player never meets it; then
// it does the pause panel's set-up and names the levels that may be chosen. Its operations are bound to the
// panel's controls (DebugButton, and PauseButton for opening and closing it). Main thread only.
class Debug final : public Pause
{
public:
    static constexpr int kAddedMoney = 100000;

    OUTPOST_DERIVED_FIELDS(Debug, Pause, OUTPOST_FIELD(_money), OUTPOST_FIELD(_debug), OUTPOST_FIELD(_levels),
                           OUTPOST_FIELD(_levelsText), OUTPOST_FIELD(_canvasText), OUTPOST_FIELD(_groups),
                           OUTPOST_FIELD(_canvasEnabled), OUTPOST_FIELD(_selectedLevel));

    // The pause panel opens, and the interface switch names what it would do.
    void Open() override;
    // Hides the interface groups (alpha 0), or shows them again (alpha 1).
    void DisableCanvas();
    // The level typed in, when it reads as a whole number; anything else is ignored.
    void LevelInputChanged(std::string_view text);
    // Plays the chosen level: it becomes the saved level index and the game scene loads again.
    void StartLevel();
    // 100000 coins more.
    void AddMoney();
    // Starts the progress over (SaveFile::ResetSave) and loads the game scene again.
    void Reset();
    // Closes the panel, then wins / loses the level (the hero's death).
    void Win();
    void Lose();

    int selectedLevel() const { return _selectedLevel; }
    bool canvasEnabled() const { return _canvasEnabled; }

protected:
    void Start() override;

private:
    void ShowCanvasText() const;

    Engine::AssetRef<MoneySO> _money;
    Engine::AssetRef<DebugSO> _debug;
    Engine::AssetRef<Scriptables::LevelListSO> _levels;
    Engine::Ref<Engine::Text> _levelsText;
    Engine::Ref<Engine::Text> _canvasText;
    std::vector<Engine::Ref<Engine::CanvasGroup>> _groups;
    bool _canvasEnabled = true;
    int _selectedLevel = 0;
};

} // namespace UI
