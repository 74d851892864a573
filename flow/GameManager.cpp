#include "flow/GameManager.h"

#include "building/BonusManager.h"
#include "building/CarMoveSystem.h"
#include "building/SoldierSystem.h"
#include "engine/content/Instantiate.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/conversion/ConversionWorld.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/ParamMap.h"
#include "engine/core/Time.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/QueryDesc.h"
#include "engine/ecs/Transforms.h"
#include "engine/ecs/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "flow/HeroSpawner.h"
#include "flow/Joystick.h"
#include "flow/ReviveOverlay.h"
#include "sdk/TamberAdAdapter.h"
#include "sdk/TamberAnalytics.h"
#include "services/AdsManager.h"
#include "simulation/Components.h"
#include "simulation/state/SaveFile.h"
#include "simulation/state/StaticData.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace Managers
{

namespace
{

using Parameter = std::pair<const char*, Engine::ParamValue>;

// Every event of the level flow is built the same way: the shared map cleared, then the parameters.
void LogAnalytics(std::string_view eventName, std::initializer_list<Parameter> parameters)
{
    // The map outlives the call, so without the clear a key of an earlier event, such as
    // "Subwave", would go out with this one.
    Engine::ParamMap& analytics = StaticData::analytics();
    analytics.clear();
    for (const auto& [key, value] : parameters)
    {
        analytics[key] = value;
    }
    TamberAnalytics::LogEvent(eventName, &analytics, false);
}

// The hero's health is above 15% of its maximum. A hero that is missing (being replaced, or not created yet)
// or has no health does not qualify.
bool HeroHealthAllowsInterstitial()
{
    const HeroSpawner* spawner = HeroSpawner::instance.Get();
    const Engine::ConversionWorld* target = Engine::ConversionWorld::Default();
    if (spawner == nullptr || target == nullptr)
    {
        return false;
    }
    const Engine::EntityManager& entities = target->world().Entities();
    const Engine::Entity hero = spawner->player();
    if (!entities.Exists(hero))
    {
        return false;
    }
    const auto* health = entities.TryGet<SharedECS::Components::HealthData>(hero);
    // The comparison is strict and made in floats: with a startHealth of 200 the limit is 30, so
    // 31 qualifies and 30 does not. A hero with 0 of 0 fails as well.
    return health != nullptr && static_cast<float>(health->health) > 0.15f * static_cast<float>(health->startHealth);
}

bool PacingGateAllowsInterstitial()
{
    // Without an adapter the gate stays shut, so no interstitial goes out unpaced.
    return TamberAdAdapter::instance != nullptr && TamberAdAdapter::instance->CanShowInter();
}

void SetJoystickActive(bool active)
{
    if (Joystick* joystick = Joystick::instance.Get())
    {
        joystick->SetActive(active);
    }
}

} // namespace

// ---- level set-up ----

void GameManager::Awake()
{
    SaveFile& save = SaveFile::instance();
    // 1. Without the remote "wavesave" every level start begins from a clean attempt.
    if (save.wavesave == 0)
    {
        // Has to come before RestoreAttempt, which reads gameData: after this reset it finds a
        // fresh record instead of the position of the last attempt.
        ResetMidSave();
    }
    // 2.
    instance = this;
    // 3.
    if (_dollars)
    {
        _dollars->Load();
    }
    // 4. The level's objects are created (and woken) inside this step.
    CreateLevel();
    // 5., 6. The coins and kills of an interrupted attempt.
    RestoreAttempt();
    // 7.
    InitEnemyCounter();
    // 8.
    LogAnalytics("LevelStart", {{"Analytics", save.analyticLevel}});
    TamberAnalytics::LevelStart(save.analyticLevel, save.levelAttempt);
}

// Works in stages and returns at the first that fails, keeping what is set so far. A template
// without a LevelManager therefore still leaves currentLevel() usable while Level() is nullptr.
void GameManager::CreateLevel()
{
    if (!_levels)
    {
        Engine::Log::Error(
            Engine::Format("GameManager on \"{0}\": no _levels; no level is created", {gameObject().name()}));
        return;
    }
    const Scriptables::LevelListSO::LevelData* entry = _levels->GetLevel();
    if (entry == nullptr)
    {
        return;
    }
    _currentLevel = *entry;
    // The level's objects wake inside this call. The instance handle and _currentLevel are set by
    // now, so they can reach both, but Level() still gives nullptr until this method ends.
    Engine::GameObject* root = Engine::Instantiate(entry->prefab);
    LevelManager* level = root != nullptr ? root->GetComponent<LevelManager>() : nullptr;
    if (level == nullptr)
    {
        Engine::Log::Error(Engine::Format("GameManager on \"{0}\": the level template \"{1}\" gave no LevelManager "
                                          "at its root; the level has no layout",
                                          {gameObject().name(), entry->prefab.Path()}));
        return;
    }
    _level = level;
}

// Coins and kills are restored by separate tests: the coins depend on WasSavedMidGame, the kills
// on the saved wave and subwave. Without a spawn schedule both kill counts keep their initial 0.
void GameManager::RestoreAttempt()
{
    SaveFile& save = SaveFile::instance();
    if (_money)
    {
        if (save.gameData.WasSavedMidGame())
        {
            _money->Load();
        }
        else
        {
            _money->SetValue(0);
        }
    }
    const auto* schedule = _currentLevel ? _currentLevel->spawnData.Get() : nullptr;
    if (schedule == nullptr)
    {
        return;
    }
    // The total covers the whole level, not just what is left. If the schedule holds 100 enemies
    // and 30 of them come before the saved position, the count starts at 30 and 70 more kills win.
    _totalEnemies = schedule->GetEnemiesAmount();
    // The enemies of the waves and subwaves before the saved position count as killed.
    _enemiesKilled = schedule->GetKilledAmount(save.gameData.wave, save.gameData.subWave);
}

void GameManager::InitEnemyCounter()
{
    ::EnemyCounter* counter = _ui ? _ui->EnemyCounter() : nullptr;
    if (counter == nullptr)
    {
        Engine::Log::Error(Engine::Format("GameManager on \"{0}\": no subwave counter (_ui and its _enemyCounter); "
                                          "kills are not shown",
                                          {gameObject().name()}));
        return;
    }
    // Runs after RestoreAttempt, so enemiesKilled() and totalEnemies() already hold the restored
    // numbers at this point.
    counter->Init();
}

void GameManager::Start()
{
    ArmInterTimer();
}

void GameManager::Update()
{
    // Real time: the start screen and every pause count.
    _time += Engine::Time::unscaledDeltaTime();
}

void GameManager::OnDestroy()
{
    _interTween.Kill();
    // Another manager may have put itself into the handle by now; clearing it without this check
    // would make that one unreachable.
    if (instance.Get() == this)
    {
        instance = nullptr;
    }
}

// ---- kills and coins ----

bool GameManager::LevelInPlay()
{
    const GameManager* game = instance.Get();
    return game != nullptr && !game->finish() && HeroSpawner::Ready();
}

void GameManager::OnEnemyKilled(int amount)
{
    if (amount <= 0)
    {
        return;
    }
    _enemiesKilled = Engine::Math::SaturatingAdd(_enemiesKilled, amount);
    if (_enemiesKilled >= _totalEnemies)
    {
        OnWin();
    }
    if (::EnemyCounter* counter = _ui ? _ui->EnemyCounter() : nullptr)
    {
        counter->OnKilled(amount);
    }
}

void GameManager::AddMoney(int amount)
{
    if (amount == 0 || !_money)
    {
        return;
    }
    // The coins may come from a save at any value: they stop at the limit instead of wrapping round.
    _money->SetValue(Engine::Math::SaturatingAdd(_money->value(), amount));
}

// ---- the end of the level, decided once ----

void GameManager::OnWin()
{
    if (_finish)
    {
        return;
    }
    Decide();
    if (_ui)
    {
        _ui->ShowWin();
    }
    SaveFile& save = SaveFile::instance();
    LogAnalytics("LevelComplete", {{"Analytics", save.analyticLevel}});
    LogTimeSpent();
    TamberAnalytics::LevelComplete(save.analyticLevel, save.levelAttempt);
    save.levelAttempt = 1;
    // A saved level at the limit stays there rather than wrapping to a negative one.
    save.level = Engine::Math::SaturatingAdd(save.level, 1);
    save.analyticLevel = Engine::Math::SaturatingAdd(save.analyticLevel, 1);
    ResetMidSave();
}

void GameManager::OnLose(bool playerKilled)
{
    if (_finish)
    {
        return;
    }
    Decide();
    if (_ui)
    {
        _ui->ShowLose();
    }
    SaveFile& save = SaveFile::instance();
    LogAnalytics("LevelFail", {{"Analytics", save.analyticLevel}, {"Name", LevelTemplateName()}});
    LogTimeSpent();
    LogSubwavePoint(playerKilled ? "KilledPoint" : "DestroyedPoint");
    TamberAnalytics::LevelFail(save.analyticLevel, save.levelAttempt);
    save.levelAttempt = Engine::Math::SaturatingAdd(save.levelAttempt, 1);
    ResetMidSave();
}

void GameManager::Decide()
{
    _finish = true;
    if (BonusManager* bonuses = BonusManager::instance.Get())
    {
        bonuses->gameObject().SetActive(false);
    }
    // An offer to revive the hero that is still up (the hero fell in the frame the level was decided) can
    // change nothing now: it goes, so that no advertisement is watched for it and the end panel takes taps.
    if (UI::ReviveOverlay* revive = UI::ReviveOverlay::instance.Get(); revive != nullptr && revive->showing())
    {
        revive->Close();
    }
    SetJoystickActive(false);
}

void GameManager::LogTimeSpent() const
{
    // _time is a float of real seconds, and halves round to the even neighbour: 12.5 is sent as 12
    // and 13.5 as 14.
    LogAnalytics("TimeSpent",
                 {{"Level", SaveFile::instance().analyticLevel}, {"Seconds", Engine::Math::RoundHalfToEven(_time)}});
}

void GameManager::LogSubwavePoint(const char* eventName) const
{
    LogAnalytics(eventName, {{"Level", SaveFile::instance().analyticLevel}, {"Subwave", CurrentSubwave()}});
}

// One error covers two cases: no layout was created, or the layout has no wave player. It is
// logged on each call that finds none.
const Enemies::SpawnSystem::EnemySpawnManager* GameManager::SpawnManager() const
{
    const LevelManager* level = _level.Get();
    const Enemies::SpawnSystem::EnemySpawnManager* spawner = level != nullptr ? level->SpawnManager() : nullptr;
    if (spawner == nullptr)
    {
        Engine::Log::Error(Engine::Format("GameManager on \"{0}\": the level has no enemySpawnManager, so the "
                                          "subwave being played is unknown",
                                          {gameObject().name()}));
    }
    return spawner;
}

int GameManager::CurrentSubwave() const
{
    const Enemies::SpawnSystem::EnemySpawnManager* spawner = SpawnManager();
    // With no wave player the event still goes out, carrying subwave 0.
    return spawner != nullptr ? spawner->currentSubwave() : 0;
}

// Falls back step by step: empty text without a level, the template's path when it cannot be
// loaded or its root has no "name", otherwise that name.
std::string GameManager::LevelTemplateName() const
{
    if (!_currentLevel)
    {
        return {};
    }
    Engine::TemplateLibrary* library = Engine::TemplateLibrary::Main();
    const Engine::TemplateResult loaded =
        library != nullptr ? library->Load(_currentLevel->prefab) : Engine::TemplateResult{};
    if (!loaded)
    {
        return _currentLevel->prefab.Path();
    }
    return loaded.loaded->Root().value("name", _currentLevel->prefab.Path());
}

// Leaves the level and attempt counters alone but saves the record as it stands, so callers change
// those counters before calling this.
void GameManager::ResetMidSave()
{
    SaveFile& save = SaveFile::instance();
    save._upgrades.clear();
    save.gameData = SaveFile::MidGameSave{};
    save.SaveToDefaultPath();
}

// ---- scene reload ----

void GameManager::ChangeScene(int sceneIndex)
{
    if (_sceneLoadCalled)
    {
        return;
    }
    if (!Engine::SceneManager::IsRegistered(sceneIndex))
    {
        // Clearing the entities first would leave the game without a level and without a way back.
        Engine::Log::Error(Engine::Format("GameManager on \"{0}\": scene {1} does not exist; the scene is kept",
                                          {gameObject().name(), std::to_string(sceneIndex)}));
        return;
    }
    // Set only after the index has passed the check, so a rejected index does not use up the one
    // call that counts.
    _sceneLoadCalled = true;
    if (Engine::ConversionWorld* target = Engine::ConversionWorld::Default())
    {
        // This world is reached through ConversionWorld::Default() and not through the scene, so
        // its contents are cleared by hand before the load. A system that was never created is
        // skipped.
        Engine::World& world = target->world();
        if (SoldierSystem* soldiers = world.GetExistingSystem<SoldierSystem>())
        {
            soldiers->DisposeArray();
        }
        if (CarMoveSystem* cars = world.GetExistingSystem<CarMoveSystem>())
        {
            cars->DisposeWaypoints();
        }
        Engine::EntityManager& entities = world.Entities();
        // The two Include options widen the query to templates and disabled entities. Entities
        // without a LocalToWorld do not match and are left in place.
        entities.Destroy(
            entities.CreateQuery(Engine::QueryDesc().All<Engine::LocalToWorld>().IncludePrefab().IncludeDisabled()));
    }
    Engine::SceneManager::LoadScene(sceneIndex);
}

// ---- leaving the app ----

void GameManager::OnApplicationFocus(bool hasFocus)
{
    if (!hasFocus)
    {
        SaveOnLeave();
    }
}

void GameManager::OnApplicationQuit()
{
    SaveOnLeave();
}

void GameManager::SaveOnLeave()
{
    SaveFile& save = SaveFile::instance();
    // An unknown subwave leaves the saved one as it is rather than losing it.
    const Enemies::SpawnSystem::EnemySpawnManager* spawner = _finish ? nullptr : SpawnManager();
    // After a win or loss the spawner is deliberately null here: ResetMidSave has emptied
    // gameData, and writing a subwave now would put part of the finished attempt back. The file is
    // written in either case.
    if (spawner != nullptr)
    {
        save.gameData.currentSubWave = spawner->currentSubwave();
    }
    save.SaveToDefaultPath();
}

// ---- the timer interstitial ----

void GameManager::ArmInterTimer()
{
    Engine::Ref<GameManager> self(this);
    // The delay fires once and ShowInter arms the next, so with the default of 180 the chances
    // come at about 180, 360 and 540 after Start. The callback goes through a weak handle and does
    // nothing once the manager is gone.
    _interTween = Engine::Tween::DelayedCall(_interTimer,
                                             [self]
                                             {
                                                 if (GameManager* game = self.Get())
                                                 {
                                                     game->ShowInter();
                                                 }
                                             })
                      .SetUpdate(true)
                      .SetOwner(DestroyCancellationToken());
}

void GameManager::ShowInter()
{
    // 1. The level decides only whether this one is offered; 2. the timer runs on regardless.
    if (!_finish && PacingGateAllowsInterstitial() && HeroHealthAllowsInterstitial())
    {
        AdsManager::ShowInter("TimerInter");
    }
    // Armed again even when nothing was shown, so a refused offer is not retried early: the next
    // chance comes a full _interTimer later.
    ArmInterTimer();
}

} // namespace Managers
