#pragma once

#include "engine/content/AssetRef.h"
#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow/UpgradeCard.h"
#include "flow/UpgradesContainerSO.h"
#include "simulation/state/GameEnums.h"

#include <glm/vec4.hpp>

#include <vector>

// The upgrade-card panel of the HUD. A shop reaching an upgrade point opens it (through the screen hub) for
// its area: the game stops behind it, the joystick goes, and it shows one card per card of the area's offer.
// A click on a card closes it again: game time runs, the joystick comes back, and the cards slide away.
//
// Opening runs on real time (the game is stopped); closing on game time. Every animation lasts 0.3 s. The
// panel's object is hidden until a shop opens it, and hidden again 0.3 s after a click. Main thread only.
class UpgradesPanel final : public Engine::Behaviour
{
public:
    static constexpr float kAnimationSeconds = 0.3f;
    // How far below their place the cards start when the panel opens, and end when it closes.
    static constexpr float kSlideDistance = 300.0f;

    OUTPOST_FIELDS(UpgradesPanel, OUTPOST_FIELD(_upgradeSettings), OUTPOST_FIELD(_bg), OUTPOST_FIELD(_group),
                   OUTPOST_FIELD(_cards));

    // Opens the cards of `mode`. An area without card settings, or whose offer comes out empty, opens
    // nothing: that is logged, the game goes on unpaused and false is returned. A panel without its
    // background or card group still opens its cards, unanimated (logged).
    bool Show(UpgradeMode mode);
    // Called by a card's click: game time runs, the joystick is back, the cards slide down and the panel's
    // object goes 0.3 s of game time later. Nothing while the panel is already on its way out.
    void Hide();
    // Between a Hide and the panel's object going: cards are not taken then.
    bool hiding() const { return _hiding; }

protected:
    void Awake() override;

private:
    // The background's colour and the cards' height as authored, taken when the panel wakes (the widgets hold
    // their authored values from the moment they are read).
    void TakeAuthoredLayout();
    void ShowCards(const std::vector<Scriptables::UpgradeSettingsSO::UpgradeSettings*>& offer, bool rightMin,
                   UpgradeMode mode);
    void KillAnimations();

    Engine::AssetRef<Scriptables::UpgradesContainerSO> _upgradeSettings;
    Engine::Ref<Engine::Image> _bg;
    Engine::Ref<Engine::RectTransform> _group;
    std::vector<Engine::Ref<UpgradeCard>> _cards;
    glm::vec4 _bgStartColor{0.0f};
    float _startY = 0.0f;
    bool _hiding = false;
    Engine::Tween _bgTween;
    Engine::Tween _groupTween;
    Engine::Tween _hideCall;
};
