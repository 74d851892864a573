/*
 * Finds the button for an offer and passes the offer on to it. The object publishes itself in two
 * static references, its own `instance` and the wave side's `BonusOffer::buttons`, and withdraws
 * from both when destroyed. The buttons run their own countdowns after that.
 */
#include "building/BonusManager.h"

#include "building/MagnetBonus.h"
#include "engine/scene/GameObject.h"
#include "simulation/BonusOffer.h"

namespace
{

void HideButton(const Engine::Ref<UI::BaseBonus>& button)
{
    if (UI::BaseBonus* bonus = button.Get())
    {
        bonus->gameObject().SetActive(false);
    }
}

} // namespace

void BonusManager::Awake()
{
    instance = this;
    Enemies::SpawnSystem::BonusOffer::buttons = this;
    // A new game scene is a new level: a magnet granted in the last one ends here.
    UI::MagnetBonus::EndMagnet();
    for (const Bonus& entry : _bonuses)
    {
        HideButton(entry.bonus);
    }
    HideButton(_heal.bonus);
    gameObject().SetActive(false);
}

void BonusManager::OnDestroy()
{
    // Each reference is cleared only if it still points here: a manager that woke later has
    // already put itself there and must stay reachable.
    if (instance.Get() == this)
    {
        instance = nullptr;
    }
    if (Enemies::SpawnSystem::BonusOffer::buttons.Get() == this)
    {
        Enemies::SpawnSystem::BonusOffer::buttons = nullptr;
    }
}

void BonusManager::Show(const Managers::BonusInfo& info, float time)
{
    for (const Bonus& entry : _bonuses)
    {
        if (entry.type != info.type)
        {
            continue;
        }
        if (UI::BaseBonus* button = entry.bonus.Get())
        {
            button->Activate(info, entry, time);
        }
        // The first entry of the type ends the search even if its button is gone, so a second
        // entry of the same type is never used.
        return;
    }
}

void BonusManager::ShowHeal()
{
    if (UI::BaseBonus* button = _heal.bonus.Get())
    {
        // The heal offer has no wave behind it, hence the empty info and the time of 0.
        button->Activate(Managers::BonusInfo{}, _heal, 0.0f);
    }
}

void BonusManager::SetInteractable(bool interactable)
{
    _interactable = interactable;
    for (const Bonus& entry : _bonuses)
    {
        if (UI::BaseBonus* bonus = entry.bonus.Get(); bonus != nullptr && bonus->Button() != nullptr)
        {
            bonus->Button()->SetInteractable(interactable);
        }
    }
    // The heal button is set to true whatever the argument, so it also recovers if something else
    // switched it off.
    if (UI::BaseBonus* heal = _heal.bonus.Get(); heal != nullptr && heal->Button() != nullptr)
    {
        heal->Button()->SetInteractable(true);
    }
}
