/*
 * Adds the attempt's kills to the dollars when the panel opens, and reloads the game scene on the
 * first Restart.
 */
#include "flow/LosePanel.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "flow/GameManager.h"
#include "services/AdsManager.h"

namespace UI
{

namespace
{

constexpr int kGameSceneIndex = 1;

} // namespace

void LosePanel::Show()
{
    gameObject().SetActive(true);
    const Managers::GameManager* game = Managers::GameManager::instance.Get();
    DollarsSO* dollars = _dollars.Get();
    if (game != nullptr && dollars != nullptr)
    {
        // Each call pays: 100 dollars and 25 kills become 125, so Show is meant to be called once
        // per loss.
        dollars->SetValue(dollars->value() + game->enemiesKilled());
    }
}

void LosePanel::Restart()
{
    if (_pressed)
    {
        return;
    }
    // Set before the ad and not cleared again, so further clicks while the scene change is pending
    // do nothing.
    _pressed = true;
    AdsManager::ShowInter("Restart");
    if (Managers::GameManager* game = Managers::GameManager::instance.Get())
    {
        game->ChangeScene(kGameSceneIndex);
    }
    else
    {
        Engine::Log::Error(
            Engine::Format("LosePanel on \"{0}\": no GameManager; the level is not restarted", {gameObject().name()}));
    }
}

} // namespace UI
