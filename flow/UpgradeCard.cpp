/*
 * Turns one upgrade offer into a tappable card and carries the tap through to its effects. Init
 * binds the offer and the button; Click then closes the panel, raises the saved level, applies it
 * through the UpgradeManager and reports the choice. The saved level must rise before Apply,
 * because the manager reads levels from the save rather than receiving them.
 */
#include "flow/UpgradeCard.h"

#include "building/BonusManager.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "flow/UpgradeManager.h"
#include "flow/UpgradesPanel.h"
#include "sdk/TamberAnalytics.h"
#include "simulation/state/SaveFile.h"
#include "simulation/state/StaticData.h"

void UpgradeCard::Init(UpgradesPanel& panel, Scriptables::UpgradeSettingsSO::UpgradeSettings& settings, bool rightMin,
                       UpgradeMode mode)
{
    _panel = &panel;
    // Only the address is kept, so the offer's settings must outlive the card's use of them.
    _settings = &settings;
    _rightMin = rightMin;
    _mode = mode;
    if (Engine::Image* image = _image.Get())
    {
        image->SetColor(settings.GetSprite());
    }
    if (Engine::Text* text = _text.Get())
    {
        text->SetText(settings.GetName());
    }
    if (Engine::Button* button = _button.Get())
    {
        // A card can be filled again for a later offer; without clearing, one tap would run Click
        // once per earlier Init.
        button->onClick.Clear();
        button->onClick.Add(
            [card = Engine::Ref<UpgradeCard>(this)]
            {
                // The listener holds a reference that is checked on each tap, so a destroyed card
                // is skipped.
                if (UpgradeCard* live = card.Get())
                {
                    live->Click();
                }
            });
    }
    else
    {
        Engine::Log::Error(
            Engine::Format("UpgradeCard on \"{0}\": no _button; the card cannot be taken", {gameObject().name()}));
    }
}

void UpgradeCard::Click()
{
    UpgradesPanel* panel = _panel.Get();
    if (_settings == nullptr || panel == nullptr)
    {
        Engine::Log::Error(
            Engine::Format("UpgradeCard on \"{0}\": clicked before it was shown; ignored", {gameObject().name()}));
        return;
    }
    // The cards stay on screen for the 0.3 s the panel takes to go: a second tap there takes nothing more.
    if (panel->hiding())
    {
        return;
    }

    // 1.-2.
    panel->Hide();
    if (BonusManager* bonuses = BonusManager::instance.Get())
    {
        bonuses->SetInteractable(true);
    }

    // 3. Before anything reads it: the steps below apply the new level.
    SaveFile& save = SaveFile::instance();
    save.SetUpgrade(_settings->type);

    // 4.
    Engine::ParamMap& analytics = StaticData::analytics();
    // The parameter map is shared, so entries left by an earlier event would otherwise be sent
    // with this one.
    analytics.clear();
    analytics["Level"] = save.analyticLevel;

    // 5.
    analytics["Type"] = _settings->type == UpgradeType::weapon ? Engine::ParamValue(_settings->weapon.type)
                                                               : Engine::ParamValue(_settings->type);
    // A failure inside Apply only logs: the level stays raised and the choice is still reported.
    Apply();

    // 6.
    LogChoice(analytics);
}

void UpgradeCard::Apply() const
{
    Managers::UpgradeManager* upgrades = Managers::UpgradeManager::instance.Get();
    if (upgrades == nullptr)
    {
        Engine::Log::Error(Engine::Format("UpgradeCard on \"{0}\": there is no UpgradeManager; the {1} card is "
                                          "counted but not applied",
                                          {gameObject().name(), Engine::EnumName(_settings->type)}));
        return;
    }
    if (_settings->type == UpgradeType::weapon)
    {
        // Weapon cards go by gun kind and hand; the area in `_mode` plays no part in applying
        // them.
        upgrades->Upgrade(_settings->weapon.type, _rightMin);
    }
    else
    {
        upgrades->Upgrade(_mode, _settings->type);
    }
}

void UpgradeCard::LogChoice(Engine::ParamMap& analytics) const
{
    // An area missing from the map is a handled case, so it is looked up with find and tested
    // before use.
    const auto eventName = _analyticsName.find(_mode);
    if (eventName == _analyticsName.end())
    {
        Engine::Log::Error(Engine::Format("UpgradeCard on \"{0}\": the area {1} has no analytics event; the choice "
                                          "is not reported",
                                          {gameObject().name(), Engine::EnumName(_mode)}));
        return;
    }
    TamberAnalytics::LogEvent(eventName->second, &analytics);
}
