/*
 * Builds the hero pages from the catalogue, tracks which one is centred and turns that into the
 * name, the play or choose control, an unlock or a new selected hero. Start hooks the list's page
 * event and runs SetUp, which adds the pages, waits a frame and centres the selected hero. From
 * then on _selected is the shared state: OnPanelSelected writes it, and CentredHero reads it for
 * ShowControls, Choose and CloseShop. What is unlocked is not kept here but read from SaveFile
 * each time, so a change to the save needs ShowControls to become visible.
 */
#include "flow/ShopController.h"

#include "engine/async/Awaitables.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Log.h"
#include "flow/HeroLookup.h"
#include "flow/HeroSpawner.h"
#include "flow/UIManager.h"
#include "services/AdsManager.h"
#include "simulation/state/SaveFile.h"

#include <algorithm>
#include <string>

namespace
{

bool IsUnlocked(HeroType hero)
{
    const std::vector<HeroType>& opened = SaveFile::instance().openedHeroes;
    return std::find(opened.begin(), opened.end(), hero) != opened.end();
}

// The hero joins the unlocked ones (once) and the save is written, so a reward is never lost.
void Unlock(HeroType hero)
{
    SaveFile& save = SaveFile::instance();
    if (!IsUnlocked(hero))
    {
        save.openedHeroes.push_back(hero);
    }
    save.SaveToDefaultPath();
}

// The start screen's object, which the shop screen takes the place of.
void SetStartScreenShown(bool shown)
{
    const UIManager* ui = UIManager::instance.Get();
    StartScreen* screen = ui != nullptr ? ui->StartScreen() : nullptr;
    if (screen == nullptr)
    {
        Engine::Log::Error(std::string("ShopController: the screen hub names no start screen; it is not ") +
                           (shown ? "shown again" : "hidden"));
        return;
    }
    screen->gameObject().SetActive(shown);
}

// Takes an empty reference without a word, as the play control, the shop button and the background
// are optional fields.
void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown)
{
    if (Engine::GameObject* found = object.Get())
    {
        found->SetActive(shown);
    }
}

} // namespace

void ShopController::Start()
{
    if (Engine::ScrollSnap* list = _scrollSnap.Get())
    {
        const Engine::Ref<ShopController> self(this);
        // The list tells only the newly centred page, which stands for both indices.
        _pageListener = list->onPageChanged.Add(
            [self](int page)
            {
                if (ShopController* shop = self.Get())
                {
                    shop->OnPanelSelected(page, page);
                }
            });
    }
    StartTask("ShopController.SetUp", SetUp());
}

void ShopController::OnDestroy()
{
    if (Engine::ScrollSnap* list = _scrollSnap.Get())
    {
        list->onPageChanged.Remove(_pageListener);
    }
}

Engine::Task<> ShopController::SetUp()
{
    AddPanels();
    // The pages lay themselves out in their first frame.
    co_await Engine::NextFrame();
    // Without pages there is nothing to centre, and OnPanelSelected(0, 0) would only log an
    // out-of-range error.
    if (_panels.empty())
    {
        co_return;
    }

    const HeroType selectedHero = SaveFile::instance().selectedHero;
    int index = 0;
    const auto found = std::find_if(_panels.begin(), _panels.end(),
                                    [selectedHero](const Engine::Ref<ShopPanel>& panel) {
                                        return panel && panel->Data() != nullptr && panel->Data()->type == selectedHero;
                                    });
    if (found != _panels.end())
    {
        index = static_cast<int>(found - _panels.begin());
    }
    else
    {
        // The save is left alone: the scene's hero is still the selected one, whatever the shop shows.
        Engine::Log::Warning(Engine::Format("ShopController on \"{0}\": no page shows the selected hero \"{1}\"; the "
                                            "first page is centred",
                                            {gameObject().name(), HeroLookup::TypeText(selectedHero)}));
    }
    if (Engine::ScrollSnap* list = _scrollSnap.Get())
    {
        list->GoToPage(index);
    }
    // Called directly as well, so the name and the controls are filled in whether or not GoToPage
    // raises the page event.
    OnPanelSelected(index, index);
}

void ShopController::AddPanels()
{
    const HeroContainerSO* heroes = _heroes.Get();
    Engine::ScrollSnap* list = _scrollSnap.Get();
    if (heroes == nullptr || list == nullptr)
    {
        Engine::Log::Error(Engine::Format("ShopController on \"{0}\": no hero catalogue or no list; the shop is empty",
                                          {gameObject().name()}));
        return;
    }
    Engine::Transform* parent = list->content() != nullptr ? &list->content()->transform() : &list->transform();
    for (int i = 0; i < heroes->Length(); ++i)
    {
        Engine::GameObject* page = Engine::Instantiate(_panelPrefab, parent);
        if (page == nullptr)
        {
            continue; // the build said why
        }
        ShopPanel* panel = page->GetComponent<ShopPanel>();
        if (panel == nullptr)
        {
            Engine::Log::Error(Engine::Format("ShopController on \"{0}\": the page template {1} has no ShopPanel on "
                                              "its root; hero {2} gets no page",
                                              {gameObject().name(), _panelPrefab.Path(), std::to_string(i)}));
            // The copy was already built under the list, so it is destroyed rather than left there
            // as a stray item.
            Engine::Destroy(page);
            continue;
        }
        // A page joins the list and _panels together, so the index the list reports can be used as
        // the index here. A hero skipped above takes no index: if hero 1 of 0 to 3 fails, heroes
        // 0, 2 and 3 sit at 0, 1 and 2, so go by Data(), not by catalogue position.
        list->AddPage(*page);
        _panels.emplace_back(panel);
        panel->Init(heroes->GetData(i));
    }
}

const HeroContainerSO::HeroContainer* ShopController::CentredHero() const
{
    // _selected starts at 0 even with no pages, so the range check is what makes an empty shop
    // answer nullptr.
    if (_selected < 0 || _selected >= static_cast<int>(_panels.size()))
    {
        return nullptr;
    }
    const ShopPanel* panel = _panels[static_cast<size_t>(_selected)].Get();
    return panel != nullptr ? panel->Data() : nullptr;
}

void ShopController::OnPanelSelected(int centred, int /*selected*/)
{
    if (centred < 0 || centred >= static_cast<int>(_panels.size()))
    {
        Engine::Log::Error(
            Engine::Format("ShopController on \"{0}\": page {1} is centred, but the shop has {2} pages",
                           {gameObject().name(), std::to_string(centred), std::to_string(_panels.size())}));
        return;
    }
    // Set before CentredHero, which reads it. An index out of range has returned above and leaves
    // the last good page selected.
    _selected = centred;
    const HeroContainerSO::HeroContainer* hero = CentredHero();
    if (hero == nullptr)
    {
        return;
    }
    if (Engine::Text* name = _name.Get())
    {
        name->SetText(hero->name);
    }
    ShowControls();
}

void ShopController::ShowControls()
{
    const HeroContainerSO::HeroContainer* hero = CentredHero();
    if (hero == nullptr)
    {
        return;
    }
    const bool unlocked = IsUnlocked(hero->type);
    Engine::Button* choose = _chooseButton.Get();
    if (choose != nullptr)
    {
        choose->gameObject().SetActive(!unlocked);
    }
    SetShown(_playButton, unlocked);
    // The choose control also shows for a hero that cannot be unlocked yet, but is not
    // interactable then: with levelOpen 3 it is disabled at analyticLevel 3 and enabled at 4.
    if (!unlocked && choose != nullptr)
    {
        // A hero that opens at zone N can be unlocked from zone N + 1 on.
        choose->SetInteractable(hero->levelOpen < SaveFile::instance().analyticLevel);
    }
}

void ShopController::Choose()
{
    const HeroContainerSO::HeroContainer* hero = CentredHero();
    if (hero == nullptr)
    {
        return;
    }
    // The reward is for the hero on show when the offer was taken, wherever the list has moved since; and it is
    // kept even when the shop is gone by the time it comes.
    const HeroType offered = hero->type;
    const Engine::Ref<ShopController> self(this);
    // The hero pointer leads into the page's own data, which can go while the advertisement runs,
    // so the callback captures the type by value.
    AdsManager::ShowRv("shopUnlock",
                       [self, offered]
                       {
                           if (ShopController* shop = self.Get())
                           {
                               shop->OnAdFinish(offered);
                               return;
                           }
                           Unlock(offered);
                       });
}

void ShopController::OnAdFinish(HeroType hero)
{
    // Unlock comes first because ShowControls reads the save. The controls are redrawn for the
    // hero centred now, which may be another than the one rewarded.
    Unlock(hero);
    ShowControls();
}

void ShopController::OpenShop()
{
    SetShopY(0.0f);
    SetShown(_bg, true);
    SetShown(_shopButton, false);
    SetStartScreenShown(false);
}

void ShopController::CloseShop()
{
    SaveFile& save = SaveFile::instance();
    const HeroContainerSO::HeroContainer* hero = CentredHero();
    // Only an unlocked hero can be taken into the level; with a locked one centred the selection stays.
    if (hero != nullptr && hero->type != save.selectedHero && IsUnlocked(hero->type))
    {
        // The new choice is stored and written before the hero in the scene is replaced. A missing
        // spawner is only logged: the save keeps the choice and the interstitial is still asked
        // for.
        save.selectedHero = hero->type;
        save.SaveToDefaultPath();
        if (Managers::HeroSpawner* spawner = Managers::HeroSpawner::instance.Get())
        {
            spawner->ChangePlayer();
        }
        else
        {
            Engine::Log::Error("ShopController: there is no HeroSpawner in the scene; the hero in the scene is not "
                               "replaced");
        }
        AdsManager::ShowInter("ChangeHero");
    }

    SetShown(_shopButton, true);
    SetStartScreenShown(true);
    SetShopY(kClosedY);
    SetShown(_bg, false);
}

// Opening and closing only move the screen, y 0 being open and kClosedY closed; x is kept as it
// stands.
void ShopController::SetShopY(float y)
{
    if (Engine::RectTransform* shop = _shop.Get())
    {
        shop->SetAnchoredPosition({shop->anchoredPosition().x, y});
    }
}
