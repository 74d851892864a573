#pragma once

#include "engine/content/AssetRef.h"
#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/LevelListSO.h"
#include "simulation/state/DollarsSO.h"
#include "simulation/state/HeroContainerSO.h"

#include <string>

namespace UI
{

// The panel of a won level. It opens `_delay` seconds of real time after the win, so the last kill can be
// seen: the kills and the dollars they earn, the zone just cleared and the zone that comes next, and the
// offer of one hero (`_toUnlock`, authored) for a rewarded advertisement. Opening pays the kills into the
// meta currency (the file follows at the next save). Next goes on to the next level, with an interstitial.
//
// The panel's own object is authored hidden; its main group `_canvasGroup` and the background `_bg` start
// transparent and fade in. The texts and pictures are optional: a panel without them still pays and goes
// on. Unlock, NoUnlock and Next are bound to its buttons (WinPanelButton). Main thread only.
class WinPanel final : public Engine::Behaviour
{
public:
    static constexpr float kFadeSeconds = 0.25f;
    static constexpr float kBannerFadeSeconds = 0.1f;

    OUTPOST_FIELDS(WinPanel, OUTPOST_FIELD(_dollars, Engine::NotNull()), OUTPOST_FIELD(_heroes), OUTPOST_FIELD(_levels),
                   OUTPOST_FIELD(_nextImage), OUTPOST_FIELD(_nextZone), OUTPOST_FIELD(_money), OUTPOST_FIELD(_kills),
                   OUTPOST_FIELD(_clearText), OUTPOST_FIELD(_delay, Engine::AtLeast(0.0)), OUTPOST_FIELD(_canvasGroup),
                   OUTPOST_FIELD(_topBannerCanvasGroup), OUTPOST_FIELD(_bg), OUTPOST_FIELD(_noUnlock),
                   OUTPOST_FIELD(_heroSprite), OUTPOST_FIELD(_toUnlock), OUTPOST_FIELD(_nextZoneFormat),
                   OUTPOST_FIELD(_clearFormat));

    // Called by UIManager::ShowWin: the panel opens `_delay` seconds of real time from now.
    void Show();
    // Show was called (the panel is opening or open).
    bool showRequested() const { return _showRequested; }

    // Asks for the rewarded advertisement "winPanelUnlock"; its reward unlocks `_toUnlock` (added to the
    // opened heroes when missing), selects it for the next level, writes the save file and closes the offer.
    void Unlock();
    // Closes the hero offer: the banner fades out and hides, the main group shows.
    void NoUnlock();
    // The first press only: the interstitial "Next", then the game scene again, on the level the win moved to.
    void Next();

    const HeroContainerSO::HeroContainer& toUnlock() const { return _toUnlock; }

private:
    void Open();
    void ShowTexts() const;
    void ShowMainGroup();
    // The reward of Unlock; `hero` is the one offered when the advertisement was asked for.
    static void UnlockHero(HeroType hero);

    Engine::AssetRef<DollarsSO> _dollars;
    // The hero catalogue, the no-unlock text and the hero picture are held for the panel's layout; no step
    // reads them.
    Engine::AssetRef<HeroContainerSO> _heroes;
    Engine::AssetRef<Scriptables::LevelListSO> _levels;
    Engine::Ref<Engine::Image> _nextImage;
    Engine::Ref<Engine::Text> _nextZone;
    Engine::Ref<Engine::Text> _money;
    Engine::Ref<Engine::Text> _kills;
    Engine::Ref<Engine::Text> _clearText;
    float _delay = 3.0f;
    Engine::Ref<Engine::CanvasGroup> _canvasGroup;
    Engine::Ref<Engine::CanvasGroup> _topBannerCanvasGroup;
    Engine::Ref<Engine::Image> _bg;
    Engine::Ref<Engine::Text> _noUnlock;
    Engine::Ref<Engine::Image> _heroSprite;
    HeroContainerSO::HeroContainer _toUnlock;
    // The wording of the two zone labels: the zone that comes next announced as unlocked, and the zone just
    // won announced as cleared, each number in place of {0}.
    std::string _nextZoneFormat = "ZONE {0} UNLOCKED";
    std::string _clearFormat = "ZONE {0} CLEARED";

    bool _pressed = false;
    bool _showRequested = false;
};

} // namespace UI
