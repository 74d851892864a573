/*
 * Runs a bonus zone from its offer to its reward. Activate resets the timer and enables the
 * trigger entity, after which PlayerInTrigger adds time and PlayerNotInTrigger drains it. A full
 * bar requests the advertisement, and its callback runs ActivateBonus, which grants the bonus,
 * hides the visuals and disables the entity. The bar is drawn from _timer, so the methods change
 * the timer first and then call ShowFill.
 */
#include "building/StandingBonusZoneController.h"

#include "building/DefaultWorld.h"
#include "engine/core/ParamMap.h"
#include "engine/ecs/EntityCommandBufferSystem.h"
#include "sdk/TamberAnalytics.h"
#include "services/AdsManager.h"
#include "simulation/EnemySpawnManager.h"
#include "simulation/LevelLayout.h"
#include "simulation/LevelLink.h"
#include "simulation/state/SaveFile.h"
#include "simulation/state/StaticData.h"

#include <algorithm>

namespace
{

// Gives 0 when no level is played or the level has no spawner, so the event can still be logged.
int CurrentSubwave()
{
    const Managers::LevelLayout* level = SharedECS::LevelLink::Current().PlayedLayout();
    const Enemies::SpawnSystem::EnemySpawnManager* spawner = level != nullptr ? level->SpawnManager() : nullptr;
    return spawner != nullptr ? spawner->currentSubwave() : 0;
}

void SetShown(Engine::GameObject* object, bool shown)
{
    if (object != nullptr)
    {
        object->SetActive(shown);
    }
}

} // namespace

void StandingBonusZoneController::Start()
{
    _ignoreSystemTimer = true;
    _ecbSystem = DefaultWorldSystem<Engine::EndSimulationEntityCommandBufferSystem>();
    if (Engine::Image* fill = _fill.Get())
    {
        fill->SetFillAmount(0.0f);
    }
}

void StandingBonusZoneController::Activate()
{
    _timer = 0.0f;
    _activated = false;
    ShowFill();
    SetShown(_adImage.Get(), true);
    SetShown(_fill ? &_fill->gameObject() : nullptr, true);
    if (BaseStandingBonus* bonus = _bonus.Get())
    {
        bonus->OnBonusEnabled();
    }
    SetTriggerEnabled(true);
}

void StandingBonusZoneController::PlayerInTrigger(float deltaTime, Engine::EntityCommandBuffer& /*ecb*/,
                                                  Engine::EntityManager& /*manager*/, ShopZoneData& /*zone*/)
{
    // The entity is disabled through a command buffer, so this can still be called after the
    // reward; the flag stops the bar from filling again.
    if (_activated)
    {
        return;
    }
    _timer += deltaTime;
    ShowFill();
    if (_timer < _standTime)
    {
        return;
    }
    // Standing on after the request fills the bar again from the start.
    _timer = 0.0f;
    // The callback holds a Ref instead of a bare pointer because the zone may be destroyed before
    // the reward arrives.
    AdsManager::ShowRv(_adEventName,
                       [zone = Engine::Ref<StandingBonusZoneController>(this)]
                       {
                           if (StandingBonusZoneController* live = zone.Get())
                           {
                               live->ActivateBonus();
                           }
                       });
}

void StandingBonusZoneController::PlayerNotInTrigger(float deltaTime)
{
    // Two seconds of standing drain away in one second, and the timer stops at 0.
    _timer = std::max(0.0f, _timer - 2.0f * deltaTime);
    if (_fill && _fill->gameObject().activeSelf())
    {
        ShowFill();
    }
}

void StandingBonusZoneController::ActivateBonus()
{
    if (BaseStandingBonus* bonus = _bonus.Get())
    {
        bonus->Activate();
    }
    _activated = true;
    SetShown(_adImage.Get(), false);
    SetShown(_fill ? &_fill->gameObject() : nullptr, false);
    SetTriggerEnabled(false);

    Engine::ParamMap& analytics = StaticData::analytics();
    analytics.clear();
    analytics["level_analytics"] = SaveFile::instance().analyticLevel;
    analytics["wave"] = CurrentSubwave();
    TamberAnalytics::LogEvent(_adEventName, &analytics, false);
}

void StandingBonusZoneController::ShowFill()
{
    if (Engine::Image* fill = _fill.Get())
    {
        // With a stand time of 3 seconds, 1.5 seconds stood shows as 0.5.
        fill->SetFillAmount(std::clamp(_timer / _standTime, 0.0f, 1.0f));
    }
}

void StandingBonusZoneController::SetTriggerEnabled(bool enabled)
{
    // Both the buffer system, found in Start, and the entity, set by conversion, are needed;
    // without either the call does nothing.
    if (_ecbSystem != nullptr && triggerEntity != Engine::Entity::Null)
    {
        // Recorded now and played back at the end of the simulation, so the entity does not change
        // while systems may be iterating over it.
        _ecbSystem->CreateCommandBuffer().SetEnabled(triggerEntity, enabled);
    }
}
