#include "simulation/EnemyCounter.h"

#include "engine/conversion/ConversionWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/World.h"
#include "engine/scene/GameObject.h"
#include "simulation/EnemyComponents.h"
#include "simulation/EnemySpawnData.h"
#include "simulation/EnemySpawnManager.h"
#include "simulation/LevelLayout.h"
#include "simulation/LevelLink.h"
#include "simulation/state/SaveFile.h"

#include <string>

namespace
{

// Live enemies: templates and disabled entities are not counted.
int LiveEnemies()
{
    Engine::ConversionWorld* target = Engine::ConversionWorld::Default();
    return target != nullptr ? target->world().Entities().CreateQuery<Enemies::EnemyData>().Count() : 0;
}

} // namespace

void EnemyCounter::Init()
{
    const Enemies::SpawnSystem::Data::EnemySpawnData* schedule = SharedECS::LevelLink::Current().PlayedSchedule();
    if (schedule == nullptr)
    {
        Engine::Log::Error(
            Engine::Format("EnemyCounter on \"{0}\": Init found no level being played; the counter shows no subwaves",
                           {gameObject().name()}));
        return;
    }
    // 1.-3.
    _totalWaves = schedule->GetSubwavesAmount();
    ShowSubwave(SaveFile::instance().gameData.currentSubWave);
    SetFill(0.0f);
    // 4. A level without a wave player (a bare test arena) has no subwave starts to show; the level flow
    //    reports the missing player where it needs it.
    const Managers::LevelLayout* level = SharedECS::LevelLink::Current().PlayedLayout();
    Enemies::SpawnSystem::EnemySpawnManager* spawnManager = level != nullptr ? level->SpawnManager() : nullptr;
    if (spawnManager == nullptr)
    {
        return;
    }
    Listen(*spawnManager);
}

void EnemyCounter::SetAmount(int wave, float time, int amount)
{
    _waveTime = time;
    ShowSubwave(wave);
    _fillTween.Kill();
    SetFill(0.0f);
    if (wave == _totalWaves)
    {
        StartLastStage(amount);
        return;
    }
    // The bar fills up as the next subwave approaches, on game time.
    Engine::Ref<EnemyCounter> self(this);
    _fillTween = Engine::Tween::Value(0.0f, 1.0f, time,
                                      [self](float value)
                                      {
                                          if (EnemyCounter* counter = self.Get())
                                          {
                                              counter->SetFill(value);
                                          }
                                      })
                     .SetEase(Engine::Ease::Linear)
                     .SetOwner(DestroyCancellationToken());
}

void EnemyCounter::StartLastStage(int amount)
{
    // Counted before any enemy of the last subwave exists: the survivors of earlier subwaves.
    _lastWave = true;
    _lastAmount = amount + LiveEnemies();
    // Nothing left to kill is a stage already done.
    if (_lastAmount <= 0)
    {
        SetFill(1.0f);
    }
}

void EnemyCounter::OnKilled(int amount)
{
    _killsTold += amount;
    if (!_lastWave)
    {
        return;
    }
    _amount += amount;
    // Uncounted enemies (larvae hatched in the last stage, the tail of a group still appearing) can carry the
    // quotient past 1; the bar then shows full.
    SetFill(_lastAmount > 0 ? static_cast<float>(_amount) / static_cast<float>(_lastAmount) : 1.0f);
}

void EnemyCounter::Start()
{
    // The level flow sets the counter up while the scene is still waking, before the text widget has woken
    // and written its authored text; the counter's own text goes back on top.
    if (_shownSubwave >= 0)
    {
        ShowSubwave(_shownSubwave);
    }
}

void EnemyCounter::Update()
{
    _waveTime -= Engine::Time::deltaTime();
}

void EnemyCounter::OnDestroy()
{
    _fillTween.Kill();
    StopListening();
}

void EnemyCounter::Listen(Enemies::SpawnSystem::EnemySpawnManager& spawnManager)
{
    // A second Init replaces the first subscription rather than doubling every subwave start.
    StopListening();
    Engine::Ref<EnemyCounter> self(this);
    _spawnManager = &spawnManager;
    _subscription = spawnManager.OnSubwaveComplete.Add(
        [self](int wave, float time, int amount)
        {
            if (EnemyCounter* counter = self.Get())
            {
                counter->SetAmount(wave, time, amount);
            }
        });
}

void EnemyCounter::StopListening()
{
    if (Enemies::SpawnSystem::EnemySpawnManager* spawnManager = _spawnManager.Get())
    {
        spawnManager->OnSubwaveComplete.Remove(_subscription);
    }
    _spawnManager = nullptr;
    _subscription = 0;
}

void EnemyCounter::ShowSubwave(int subwave)
{
    _shownSubwave = subwave;
    if (Engine::Text* text = _text.Get())
    {
        text->SetText(Engine::Format("{0}/{1}", {std::to_string(subwave), std::to_string(_totalWaves)}));
    }
}

void EnemyCounter::SetFill(float amount)
{
    if (Engine::Image* fill = _fill.Get())
    {
        fill->SetFillAmount(amount);
    }
}
