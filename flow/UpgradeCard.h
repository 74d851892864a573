#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/core/ParamMap.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/UpgradeSettingsSO.h"
#include "simulation/state/GameEnums.h"

#include <map>
#include <string>

class UpgradesPanel;

// One card of the upgrade panel: a picture, a label and a button. The panel fills it with one card of an
// offer; a click takes that upgrade: the panel closes, the bonus buttons take taps again, the upgrade's count
// in this attempt rises by one, the new level is applied and the choice is reported to analytics.
class UpgradeCard final : public Engine::Behaviour
{
public:
    OUTPOST_FIELDS(UpgradeCard, OUTPOST_FIELD(_image), OUTPOST_FIELD(_button), OUTPOST_FIELD(_text));

    // Shows `settings` on the card and makes the button take it. `rightMin` tells a weapon card which hand it
    // equips; `mode` is the area that opened the panel.
    void Init(UpgradesPanel& panel, Scriptables::UpgradeSettingsSO::UpgradeSettings& settings, bool rightMin,
              UpgradeMode mode);
    // The button's only listener. Ignored while the panel is already closing.
    void Click();

    // The card shown, or nullptr before the first Init.
    const Scriptables::UpgradeSettingsSO::UpgradeSettings* settings() const { return _settings; }
    bool rightMin() const { return _rightMin; }

private:
    // The new level reaches the entities (a weapon card equips its hand).
    void Apply() const;
    // The area's event with the choice; an area without one is logged and not reported.
    void LogChoice(Engine::ParamMap& analytics) const;

    Engine::Ref<Engine::Image> _image;
    Engine::Ref<Engine::Button> _button;
    Engine::Ref<Engine::Text> _text;
    Scriptables::UpgradeSettingsSO::UpgradeSettings* _settings = nullptr;
    Engine::Ref<UpgradesPanel> _panel;
    bool _rightMin = false;
    UpgradeMode _mode = UpgradeMode::player;
    // The analytics event of each area that opens cards; the engineers and soldiers never do.
    const std::map<UpgradeMode, std::string> _analyticsName{
        {UpgradeMode::player, "HeroUpgrade"},
        {UpgradeMode::mine, "MineUpgrade"},
        {UpgradeMode::car, "CarUpgrade"},
        {UpgradeMode::electro, "ElectroUpgrade"},
        {UpgradeMode::agroFence, "AgroFenceUpgrade"},
        {UpgradeMode::turret, "TurretUpgrade"},
        {UpgradeMode::allyGirl, "AllyUpgrade"},
    };
};
