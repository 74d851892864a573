/*
 * Runs the revive offer from Show to Close, with game time stopped in between, so its tweens and
 * delays all use real time. Revive leads through the advertisement's reward to OnReviveGranted,
 * which heals the hero and then calls the same Close that a decline uses. Two flags gate CanShow:
 * _showing covers the offer and a short spell after it, and _shouldShow stays false after a close
 * until a revive's delay restores it. Callbacks that may outlive the overlay hold a Ref and look
 * it up again before they touch it.
 */
#include "flow/ReviveOverlay.h"

#include "engine/conversion/ConversionWorld.h"
#include "engine/core/Log.h"
#include "engine/core/ParamMap.h"
#include "engine/core/Time.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/World.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiTween.h"
#include "flow/GameManager.h"
#include "flow/HeroSpawner.h"
#include "flow/Joystick.h"
#include "sdk/TamberAnalytics.h"
#include "services/AdsManager.h"
#include "simulation/BaseHealthBarController.h"
#include "simulation/Components.h"
#include "simulation/EnemySpawnManager.h"
#include "simulation/MonoBridgeComponents.h"
#include "simulation/state/SaveFile.h"
#include "simulation/state/StaticData.h"

namespace UI
{

namespace
{

void SetJoystickActive(bool active)
{
    if (Joystick* joystick = Joystick::instance.Get())
    {
        joystick->SetActive(active);
    }
}

int CurrentSubwave()
{
    const Managers::GameManager* game = Managers::GameManager::instance.Get();
    const Managers::LevelManager* level = game != nullptr ? game->Level() : nullptr;
    const Enemies::SpawnSystem::EnemySpawnManager* spawner = level != nullptr ? level->SpawnManager() : nullptr;
    // 0 also stands for a scene where the game manager, level or spawner is absent, so the event
    // can still be logged.
    return spawner != nullptr ? spawner->currentSubwave() : 0;
}

void LogRevive()
{
    Engine::ParamMap& analytics = StaticData::analytics();
    // The map is shared static data; entries left from an earlier event would otherwise be sent
    // along with this one.
    analytics.clear();
    analytics["level_analytics"] = SaveFile::instance().analyticLevel;
    analytics["wave"] = CurrentSubwave();
    TamberAnalytics::LogEvent("Revive", &analytics, false);
}

} // namespace

// ---- life ----

void ReviveOverlay::Awake()
{
    instance = this;
}

void ReviveOverlay::Start()
{
    TakeEntityManager();
}

void ReviveOverlay::TakeEntityManager()
{
    // The pointer is borrowed from the conversion world. It stays null when there is no default
    // world yet, and HealHero then tries again.
    if (Engine::ConversionWorld* target = Engine::ConversionWorld::Default())
    {
        _entityManager = &target->world().Entities();
    }
}

void ReviveOverlay::OnDestroy()
{
    // An overlay that woke later and took the slot must not be unregistered by this one.
    if (instance.Get() == this)
    {
        instance = nullptr;
    }
}

// ---- the offer ----

bool ReviveOverlay::CanShow() const
{
    if (_showing || !_shouldShow)
    {
        return false;
    }
    return Managers::GameManager::LevelInPlay();
}

void ReviveOverlay::Show()
{
    // 1.
    SetJoystickActive(false);
    // 2. The buttons take taps only once the overlay is fully there.
    FadeGroup(1.0f, true);
    // 3. The offer waits for an answer with the game stopped behind it.
    Engine::Button* noThanks = _noThanks.Get();
    if (noThanks != nullptr)
    {
        // Scaled to nothing before the fade begins, so the button cannot be seen until its delayed
        // growth; declineShown reads this same scale.
        noThanks->transform().SetLocalScale(glm::vec3(0.0f));
    }
    _showing = true;
    // From here a tween on game time would stand still, which is why those below call
    // SetUpdate(true).
    Engine::Time::SetTimeScale(0.0f);
    // 4. An empty bar decides nothing.
    _barTween.Kill();
    if (Engine::Image* bar = _bar.Get())
    {
        bar->SetFillAmount(1.0f);
        // Linear easing makes the bar an honest clock: with a _timer of 4 the bar is half full
        // after 2 seconds.
        _barTween = Engine::UiTween::Fill(*bar, 0.0f, _timer).SetEase(Engine::Ease::Linear).SetUpdate(true);
    }
    // 5.
    _noThanksTween.Kill();
    if (noThanks != nullptr)
    {
        // The delayed call holds a Ref, not the raw pointer, because the button may be destroyed
        // during the delay.
        Engine::Ref<Engine::Button> button(noThanks);
        _noThanksTween =
            Engine::Tween::DelayedCall(_noThanksDelay,
                                       [button]
                                       {
                                           if (Engine::Button* shown = button.Get())
                                           {
                                               Engine::Tween::Scale(shown->transform(), 1.0f, kNoThanksGrowSeconds)
                                                   .SetEase(Engine::Ease::InOutQuad)
                                                   .SetUpdate(true);
                                           }
                                       })
                .SetUpdate(true)
                .SetOwner(DestroyCancellationToken());
    }
}

bool ReviveOverlay::declineShown() const
{
    const Engine::Button* noThanks = _noThanks.Get();
    // With the default delay of 3 s and 0.4 s of growth, this turns true about 3.4 s after Show.
    return noThanks == nullptr || noThanks->transform().localScale().x >= 1.0f;
}

void ReviveOverlay::Revive()
{
    // The reward can arrive long after this call; if the overlay is gone by then, the callback
    // does nothing.
    Engine::Ref<ReviveOverlay> self(this);
    AdsManager::ShowRv("Revive",
                       [self]
                       {
                           if (ReviveOverlay* overlay = self.Get())
                           {
                               overlay->OnReviveGranted();
                           }
                       });
}

void ReviveOverlay::OnReviveGranted()
{
    // 1., 2.
    HealHero();
    // 3.
    Close();
    // 4. The re-offer waits on real time, so a pause does not shorten the safe spell.
    Engine::Ref<ReviveOverlay> self(this);
    // Close has just cleared _shouldShow and only this call sets it again. A decline runs Close
    // alone, so it leaves offers off for the rest of the overlay's life.
    Engine::Tween::DelayedCall(kReofferSeconds,
                               [self]
                               {
                                   if (ReviveOverlay* overlay = self.Get())
                                   {
                                       overlay->_shouldShow = true;
                                   }
                               })
        .SetUpdate(true)
        .SetOwner(DestroyCancellationToken());
    // 5.
    LogRevive();
}

void ReviveOverlay::HealHero()
{
    const Managers::HeroSpawner* spawner = Managers::HeroSpawner::instance.Get();
    const Engine::Entity hero = spawner != nullptr ? spawner->player() : Engine::Entity::Null;
    // A reward that arrives before the overlay's first frame takes the world here.
    if (_entityManager == nullptr)
    {
        TakeEntityManager();
    }
    // Entity::Null, used when there is no spawner, ends here too. Every early return in this
    // method still lets OnReviveGranted go on to Close, so the game never stays stopped because
    // nobody could be healed.
    if (_entityManager == nullptr || !_entityManager->Exists(hero))
    {
        Engine::Log::Error(Engine::Format("ReviveOverlay on \"{0}\": the hero is gone; the revive heals nobody",
                                          {gameObject().name()}));
        return;
    }
    const auto* health = _entityManager->TryGet<SharedECS::Components::HealthData>(hero);
    if (health == nullptr)
    {
        Engine::Log::Error(Engine::Format("ReviveOverlay on \"{0}\": the hero has no health; the revive heals nobody",
                                          {gameObject().name()}));
        return;
    }
    // Both values are the starting health, so the hero comes back full.
    const SharedECS::Components::HealthData restored{health->startHealth, health->startHealth};
    if (const auto* bridge = _entityManager->TryGet<SharedECS::Components::MonoBridgeData>(hero))
    {
        if (BaseHealthBarController* bar = bridge->healthBar.Get())
        {
            // The bar takes the missing amount, not the new total, so it has to be worked out
            // before Set overwrites the old health: a start of 100 and a health of 0 give 100.
            bar->Heal(static_cast<float>(health->startHealth - health->health));
        }
    }
    // At once rather than through the end-of-simulation buffer: `showing` clears 0.1 s after the close, and a
    // frame that long (a hitch) would clear it before such a buffer plays, so the damage handling would find
    // the revived hero still at zero and kill it. The reward arrives outside every system's walk.
    _entityManager->Set(hero, restored);
}

void ReviveOverlay::Close()
{
    // 1.
    SetJoystickActive(true);
    // Cleared before _showing is, so CanShow goes on refusing when _showing clears 0.1 s later.
    _shouldShow = false;
    // 2.
    FadeGroup(0.0f, false);
    // 3.
    Engine::Time::SetTimeScale(1.0f);
    // 4. Until then the damage handling still keeps the hero, whose healing lands at the end of this frame.
    Engine::Ref<ReviveOverlay> self(this);
    Engine::Tween::DelayedCall(kShowingClearSeconds,
                               [self]
                               {
                                   if (ReviveOverlay* overlay = self.Get())
                                   {
                                       overlay->_showing = false;
                                   }
                               })
        .SetUpdate(true)
        .SetOwner(DestroyCancellationToken());
}

// ---- the overlay's group ----

void ReviveOverlay::FadeGroup(float alpha, bool takesInputAfter)
{
    // Show and Close can follow each other within one fade; stopping the earlier tween leaves a
    // single one writing the alpha.
    _canvasTween.Kill();
    Engine::CanvasGroup* group = _canvasGroup.Get();
    if (group == nullptr)
    {
        return;
    }
    Engine::Ref<ReviveOverlay> self(this);
    _canvasTween = Engine::UiTween::Fade(*group, alpha, kFadeSeconds)
                       .SetUpdate(true)
                       .OnComplete(
                           [self, takesInputAfter]
                           {
                               // Input changes only when the fade completes, so after Show a tap
                               // cannot press a button that is still fading in.
                               if (ReviveOverlay* overlay = self.Get())
                               {
                                   overlay->SetGroupTakesInput(takesInputAfter);
                               }
                           });
}

void ReviveOverlay::SetGroupTakesInput(bool takesInput)
{
    if (Engine::CanvasGroup* group = _canvasGroup.Get())
    {
        group->SetBlocksRaycasts(takesInput);
        group->SetInteractable(takesInput);
    }
}

} // namespace UI
