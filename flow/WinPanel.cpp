#include "flow/WinPanel.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiTween.h"
#include "flow/GameManager.h"
#include "services/AdsManager.h"
#include "simulation/state/SaveFile.h"

#include <algorithm>

namespace UI
{

namespace
{

constexpr int kGameSceneIndex = 1;

void SetText(const Engine::Ref<Engine::Text>& label, const std::string& text)
{
    if (Engine::Text* shown = label.Get())
    {
        shown->SetText(text);
    }
}

int EnemiesKilled()
{
    const Managers::GameManager* game = Managers::GameManager::instance.Get();
    return game != nullptr ? game->enemiesKilled() : 0;
}

} // namespace

void WinPanel::Show()
{
    _showRequested = true;
    Engine::Ref<WinPanel> self(this);
    // Real time: the win panel comes however the game clock stands.
    Engine::Tween::DelayedCall(_delay,
                               [self]
                               {
                                   if (WinPanel* panel = self.Get())
                                   {
                                       panel->Open();
                                   }
                               })
        .SetUpdate(true)
        .SetOwner(DestroyCancellationToken());
}

void WinPanel::Open()
{
    gameObject().SetActive(true);
    if (Engine::Image* background = _bg.Get())
    {
        Engine::UiTween::Fade(*background, 1.0f, kFadeSeconds);
    }
    ShowTexts();
    // The level list's pictures are image files, and our images are plain colour, so the next zone's tile
    // keeps its authored look.
    if (DollarsSO* dollars = _dollars.Get())
    {
        dollars->SetValue(dollars->value() + EnemiesKilled());
    }
    ShowMainGroup();
}

void WinPanel::ShowTexts() const
{
    const std::string kills = std::to_string(EnemiesKilled());
    SetText(_kills, kills);
    SetText(_money, kills);
    // The win has raised the zone number already: it names the zone that comes next.
    const int zone = SaveFile::instance().analyticLevel;
    SetText(_nextZone, Engine::Format(_nextZoneFormat, {std::to_string(zone)}));
    SetText(_clearText, Engine::Format(_clearFormat, {std::to_string(zone - 1)}));
}

void WinPanel::ShowMainGroup()
{
    if (Engine::CanvasGroup* group = _canvasGroup.Get())
    {
        group->gameObject().SetActive(true);
        Engine::UiTween::Fade(*group, 1.0f, kFadeSeconds);
    }
}

void WinPanel::Unlock()
{
    Engine::Ref<WinPanel> self(this);
    const HeroType hero = _toUnlock.type;
    AdsManager::ShowRv("winPanelUnlock",
                       [self, hero]
                       {
                           // The advertisement was watched: the hero is the player's even if the panel has gone.
                           UnlockHero(hero);
                           if (WinPanel* panel = self.Get())
                           {
                               panel->NoUnlock();
                           }
                       });
}

void WinPanel::UnlockHero(HeroType hero)
{
    SaveFile& save = SaveFile::instance();
    // A hero already opened (a second reward, or a panel offering an opened hero) is not listed twice.
    if (std::find(save.openedHeroes.begin(), save.openedHeroes.end(), hero) == save.openedHeroes.end())
    {
        save.openedHeroes.push_back(hero);
    }
    save.selectedHero = hero;
    save.SaveToDefaultPath();
}

void WinPanel::NoUnlock()
{
    if (Engine::CanvasGroup* banner = _topBannerCanvasGroup.Get())
    {
        Engine::Ref<Engine::GameObject> bannerObject(&banner->gameObject());
        Engine::UiTween::Fade(*banner, 0.0f, kBannerFadeSeconds)
            .OnComplete(
                [bannerObject]
                {
                    if (Engine::GameObject* object = bannerObject.Get())
                    {
                        object->SetActive(false);
                    }
                });
    }
    ShowMainGroup();
}

void WinPanel::Next()
{
    if (_pressed)
    {
        return;
    }
    _pressed = true;
    AdsManager::ShowInter("Next");
    if (Managers::GameManager* game = Managers::GameManager::instance.Get())
    {
        game->ChangeScene(kGameSceneIndex);
    }
    else
    {
        Engine::Log::Error(
            Engine::Format("WinPanel on \"{0}\": no GameManager; the next level is not loaded", {gameObject().name()}));
    }
}

} // namespace UI
