/*
 * Grants the heal in order: the base reward handling, the mark on the bar, then HealBonusData
 * queued for the hero. Start has to find the command buffer system first, or no heal is queued.
 */
#include "building/HealBonus.h"

#include "building/BonusManager.h"
#include "building/DefaultWorld.h"
#include "engine/core/Log.h"
#include "engine/ecs/EntityCommandBufferSystem.h"
#include "simulation/BonusComponents.h"
#include "simulation/LevelLink.h"

void HealBonus::Start()
{
    _ecbSystem = DefaultWorldSystem<Engine::EndSimulationEntityCommandBufferSystem>();
}

void HealBonus::OnRvWatched()
{
    // 1.
    BaseBonus::OnRvWatched();
    // 2.
    IHeroHealthBar* bar = heroBar.Get();
    if (bar != nullptr)
    {
        bar->SetHealBonus();
    }
    // 3.
    const Engine::Entity hero = SharedECS::LevelLink::Current().Hero();
    const BonusManager* manager = BonusManager::instance.Get();
    if (_ecbSystem == nullptr || hero == Engine::Entity::Null || manager == nullptr)
    {
        Engine::Log::Error(Engine::Format("HealBonus on \"{0}\": no hero, bonus manager or entity world; the "
                                          "heal is not given",
                                          {gameObject().name()}));
        return;
    }
    // Without a bar the missing amount is 0, and the component is still added.
    const float missing = bar != nullptr ? bar->GetRemainingHealth() : 0.0f;
    // The add is only recorded here, so the hero's components do not change during this call.
    _ecbSystem->CreateCommandBuffer().Add(
        hero, SharedECS::Components::HealBonusData{manager->heal().healTime, 0.0f, missing});
}
