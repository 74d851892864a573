/*
 * Switches the scene between play and its full screens, and opens the upgrade cards. Awake
 * publishes the instance and puts the screen objects on; ShowWin and ShowLose close the cards,
 * show their panel and put the screen objects on again. SetScreenObjects does the toggling for all
 * three, so play objects and screen objects stay opposite.
 */
#include "flow/UIManager.h"

#include "building/BonusManager.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "simulation/state/SaveFile.h"

namespace
{

void SetBonusesInteractable(bool interactable)
{
    if (BonusManager* bonuses = BonusManager::instance.Get())
    {
        bonuses->SetInteractable(interactable);
    }
}

} // namespace

void UIManager::Awake()
{
    instance = this;
    // The game scene starts behind the start screen.
    SetScreenObjects(true);
}

void UIManager::OnDestroy()
{
    // Clears the pointer only if it is still this one, so a manager that woke later keeps its
    // place.
    if (instance.Get() == this)
    {
        instance = nullptr;
    }
}

void UIManager::ShowUpgrades(UpgradeMode mode)
{
    // Off before the cards come up; given back below when the panel is missing or Show returns
    // false.
    SetBonusesInteractable(false);
    UpgradesPanel* upgrades = _upgrades.Get();
    if (upgrades == nullptr)
    {
        Engine::Log::Error(
            Engine::Format("UIManager on \"{0}\": no _upgrades; no upgrade cards are shown", {gameObject().name()}));
    }
    if (upgrades == nullptr || !upgrades->Show(mode))
    {
        SetBonusesInteractable(true);
    }
}

void UIManager::ShowWin()
{
    HideUpgrades();
    if (UI::WinPanel* panel = _winPanel.Get())
    {
        panel->Show();
    }
    else
    {
        Engine::Log::Error(
            Engine::Format("UIManager on \"{0}\": no _winPanel; the win is not shown", {gameObject().name()}));
    }
    // Runs even without a panel, so the play objects are hidden after a win either way.
    SetScreenObjects(true);
}

void UIManager::ShowLose()
{
    HideUpgrades();
    if (UI::LosePanel* panel = _losePanel.Get())
    {
        panel->Show();
    }
    else
    {
        Engine::Log::Error(
            Engine::Format("UIManager on \"{0}\": no _losePanel; the loss is not shown", {gameObject().name()}));
    }
    SetScreenObjects(true);
}

void UIManager::SetScreenObjects(bool showScreen)
{
    // With the save's radar flag off the radar is left alone, so leaving a screen does not switch
    // it on.
    if (SaveFile::instance().radar)
    {
        if (::Radar* radar = _radar.Get())
        {
            radar->gameObject().SetActive(!showScreen);
        }
    }
    for (const Engine::Ref<Engine::GameObject>& object : _disableOnScreens)
    {
        if (object)
        {
            object->SetActive(!showScreen);
        }
    }
    for (const Engine::Ref<Engine::GameObject>& object : _enableOnScreens)
    {
        if (object)
        {
            object->SetActive(showScreen);
        }
    }
}

void UIManager::HideUpgrades()
{
    if (UpgradesPanel* upgrades = _upgrades.Get())
    {
        upgrades->gameObject().SetActive(false);
    }
}
