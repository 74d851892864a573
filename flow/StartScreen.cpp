/*
 * Keeps play waiting behind the start screen until the player has tapped and the hero is ready.
 * Start switches the joystick off and fills the labels; a tap goes through StartGame, which
 * launches a task that waits for the hero and then switches time, joystick and in-game UI on
 * together.
 */
#include "flow/StartScreen.h"

#include "building/BonusManager.h"
#include "engine/async/Awaitables.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "flow/HeroSpawner.h"
#include "flow/Joystick.h"
#include "flow/UIManager.h"
#include "simulation/state/SaveFile.h"

namespace
{

void SetJoystickActive(bool active)
{
    // A missing joystick is logged and does not stop the caller, so play can still start without
    // one.
    if (Joystick* joystick = Joystick::instance.Get())
    {
        joystick->SetActive(active);
        return;
    }
    Engine::Log::Error("StartScreen: there is no Joystick in the scene; it is not switched " +
                       std::string(active ? "on" : "off"));
}

} // namespace

void StartScreen::Start()
{
    SetJoystickActive(false);
    ShowTexts();
}

void StartScreen::ShowTexts() const
{
    SaveFile& save = SaveFile::instance();
    if (Engine::Text* zone = _zoneText.Get())
    {
        // With the default format, an analyticLevel of 4 reads "ZONE 4".
        zone->SetText(Engine::Format(_zoneFormat, {std::to_string(save.analyticLevel)}));
    }
    if (Engine::Text* tap = _tapText.Get())
    {
        tap->SetText(save.gameData.WasSavedMidGame() ? _continueText : _startText);
    }
}

void StartScreen::OnPointerClick(const Engine::PointerEventData& /*eventData*/)
{
    StartGame();
}

void StartScreen::StartGame()
{
    if (_clicked)
    {
        return;
    }
    // Set before the task starts and not cleared here, so more taps during the wait cannot start a
    // second task.
    _clicked = true;
    StartTask("StartScreen.StartGameAsync", StartGameAsync());
    // The shop is gone for the rest of the scene, even while play waits for the hero.
    Engine::Destroy(_shop.Get());
}

Engine::Task<> StartScreen::StartGameAsync()
{
    co_await Engine::WaitUntil(&Managers::HeroSpawner::Ready);

    Engine::Time::SetTimeScale(1.0f);
    SetJoystickActive(true);
    gameObject().SetActive(false);
    if (BonusManager* bonuses = BonusManager::instance.Get())
    {
        bonuses->gameObject().SetActive(true);
    }
    else
    {
        Engine::Log::Error("StartScreen: there is no BonusManager in the scene; no bonus buttons are shown");
    }
    if (UIManager* ui = UIManager::instance.Get())
    {
        // False selects the in-game view: _disableOnScreens objects come on and _enableOnScreens
        // objects go off.
        ui->SetScreenObjects(false);
    }
    else
    {
        Engine::Log::Error("StartScreen: there is no UIManager in the scene; the in-game screen is not shown");
    }
}
