#pragma once

#include "engine/async/Task.h"
#include "engine/content/AssetRef.h"
#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"
#include "flow/ShopPanel.h"
#include "simulation/state/HeroContainerSO.h"

#include <vector>

// The hero shop of the start screen: a snapping list with one page per hero of the catalogue. The centred hero
// is either unlocked (the play control takes it into the level) or locked (the choose control unlocks it for a
// rewarded advertisement, once the player has passed the hero's opening zone). Closing the shop with another
// unlocked hero centred makes it the selected hero and replaces the hero in the scene.
//
// The shop screen waits off screen (anchored y -3000) until it is opened and goes back there when it is
// closed. Its pages are built once, before its first frame. The start tap destroys the shop, so it is only
// there before play begins. OpenShop, CloseShop and Choose are bound to controls (ShopButton).
class ShopController final : public Engine::Behaviour
{
public:
    // Where the shop screen waits while it is closed: far below any screen the canvas is scaled to.
    static constexpr float kClosedY = -3000.0f;

    OUTPOST_FIELDS(ShopController, OUTPOST_FIELD(_shop, Engine::NotNull()), OUTPOST_FIELD(_shopButton),
                   OUTPOST_FIELD(_panelPrefab, Engine::NotNull()), OUTPOST_FIELD(_scrollSnap, Engine::NotNull()),
                   OUTPOST_FIELD(_heroes, Engine::NotNull()), OUTPOST_FIELD(_chooseButton), OUTPOST_FIELD(_playButton),
                   OUTPOST_FIELD(_name), OUTPOST_FIELD(_bg));

    // The shop screen comes up over the start screen, which goes.
    void OpenShop();
    // The shop screen goes and the start screen comes back. When another hero than the selected one is
    // centred and unlocked it becomes the selected hero: saved, put in the scene in place of the old one,
    // and followed by the "ChangeHero" interstitial. A locked hero centred changes nothing.
    void CloseShop();
    // Asks for the "shopUnlock" rewarded advertisement for the hero centred now; the reward unlocks that hero.
    void Choose();

    // A newly centred page (and once from the set-up): its hero's name, and the play or the choose control.
    void OnPanelSelected(int centred, int selected);
    // The reward of Choose: `hero` joins the unlocked heroes and the save is written. It is not selected yet.
    void OnAdFinish(HeroType hero);

    // The pages in catalogue order; the centred one's index.
    const std::vector<Engine::Ref<ShopPanel>>& panels() const { return _panels; }
    int selected() const { return _selected; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Task<> SetUp();
    // One page for each hero of the catalogue, in order.
    void AddPanels();
    // The centred page's hero; nullptr while no page is built.
    const HeroContainerSO::HeroContainer* CentredHero() const;
    // The play or the choose control for the centred hero, as its lock stands now.
    void ShowControls();
    void SetShopY(float y);

    Engine::Ref<Engine::RectTransform> _shop;
    Engine::Ref<Engine::GameObject> _shopButton;
    Engine::TemplateRef _panelPrefab;
    Engine::Ref<Engine::ScrollSnap> _scrollSnap;
    Engine::AssetRef<HeroContainerSO> _heroes;
    Engine::Ref<Engine::Button> _chooseButton;
    Engine::Ref<Engine::GameObject> _playButton;
    Engine::Ref<Engine::Text> _name;
    Engine::Ref<Engine::GameObject> _bg;
    std::vector<Engine::Ref<ShopPanel>> _panels;
    int _selected = 0;
    Engine::Event<int>::ListenerId _pageListener = 0;
};
