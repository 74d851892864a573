/*
 * Carries out the debug panel's tools on shared state: the save singleton, the money asset and the
 * game manager. StartLevel and Reset change the save first and then ask the game manager for the
 * game scene, while Win and Lose resume the game before reporting the result. Without a game
 * manager the scene change or result is skipped, but a change to the save stays.
 */
#include "flow/Debug.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "flow/GameManager.h"
#include "simulation/state/SaveFile.h"

#include <charconv>
#include <string>

namespace UI
{

namespace
{

constexpr int kGameSceneIndex = 1;

void ReloadGameScene()
{
    if (Managers::GameManager* game = Managers::GameManager::instance.Get())
    {
        game->ChangeScene(kGameSceneIndex);
    }
}

} // namespace

void Debug::Start()
{
    const DebugSO* debug = _debug.Get();
    // A missing settings asset counts as a panel not to be shown.
    gameObject().SetActive(debug != nullptr && debug->ShowDebugPanel());
    Pause::Start();
    if (Engine::Text* levels = _levelsText.Get())
    {
        // Level indices start at 0, so a list of 10 reads "Set level 0 - 9".
        const int last = _levels ? _levels->GetAmount() - 1 : -1;
        levels->SetText(Engine::Format("Set level 0 - {0}", {std::to_string(last)}));
    }
}

void Debug::Open()
{
    Pause::Open();
    ShowCanvasText();
}

void Debug::ShowCanvasText() const
{
    if (Engine::Text* text = _canvasText.Get())
    {
        // The label names what the next press will do, so it is the opposite of the current state.
        text->SetText(_canvasEnabled ? "Disable UI" : "Enable UI");
    }
}

void Debug::DisableCanvas()
{
    _canvasEnabled = !_canvasEnabled;
    for (const Engine::Ref<Engine::CanvasGroup>& group : _groups)
    {
        if (Engine::CanvasGroup* shown = group.Get())
        {
            shown->SetAlpha(_canvasEnabled ? 1.0f : 0.0f);
        }
    }
    ShowCanvasText();
}

void Debug::LevelInputChanged(std::string_view text)
{
    int level = 0;
    const char* end = text.data() + text.size();
    const auto [parsed, error] = std::from_chars(text.data(), end, level);
    // Parsing stops at the first character that is not part of the number, so the end must be
    // reached too: "12" selects 12, while "12a", empty text or a number too large for an int keep
    // the earlier selection.
    if (error == std::errc() && parsed == end)
    {
        _selectedLevel = level;
    }
}

void Debug::StartLevel()
{
    SaveFile::instance().level = _selectedLevel;
    ReloadGameScene();
}

void Debug::AddMoney()
{
    if (MoneySO* money = _money.Get())
    {
        money->SetValue(money->value() + kAddedMoney);
    }
}

void Debug::Reset()
{
    SaveFile::instance().ResetSave();
    ReloadGameScene();
}

void Debug::Win()
{
    Resume();
    if (Managers::GameManager* game = Managers::GameManager::instance.Get())
    {
        game->OnWin();
    }
}

void Debug::Lose()
{
    Resume();
    if (Managers::GameManager* game = Managers::GameManager::instance.Get())
    {
        game->OnLose(true);
    }
}

} // namespace UI
