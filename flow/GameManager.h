#pragma once

#include "engine/content/AssetRef.h"
#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "flow/LevelListSO.h"
#include "flow/LevelManager.h"
#include "flow/UIManager.h"
#include "simulation/state/DebugSO.h"
#include "simulation/state/DollarsSO.h"
#include "simulation/state/MoneySO.h"

#include <optional>
#include <string>

namespace Managers
{

// The controller of one attempt at one level, from the creation of the game scene to its reload. It is set
// up before every other object of the scene: it picks the level from the level list, creates the level's
// layout, restores or resets the state of an interrupted attempt and logs the level's start. It counts kills
// towards the win, takes the reports of the hero's and the base's death, decides the level once, offers the
// timer interstitial, saves on focus loss and quit, and reloads the scene. Main thread only.
class GameManager final : public Engine::Behaviour
{
public:
    // Below every other behaviour of the game: the level must exist before any other object wakes.
    static constexpr int kExecutionOrder = -20000;

    // The game scene's controller, set during its set-up; empty once it is destroyed.
    static inline Engine::Ref<GameManager> instance;

    OUTPOST_FIELDS(GameManager, OUTPOST_FIELD(_levels, Engine::NotNull()), OUTPOST_FIELD(_money, Engine::NotNull()),
                   OUTPOST_FIELD(_dollars, Engine::NotNull()), OUTPOST_FIELD(_debug), OUTPOST_FIELD(_ui),
                   OUTPOST_FIELD(_interTimer, Engine::Above(0.0)));

    int ExecutionOrder() const override { return kExecutionOrder; }

    // The level-list entry being played; nullptr before the set-up or when the list gave none.
    const Scriptables::LevelListSO::LevelData* currentLevel() const
    {
        return _currentLevel ? &*_currentLevel : nullptr;
    }
    // The layout created from currentLevel()->prefab; nullptr when it could not be created.
    LevelManager* Level() const { return _level.Get(); }
    // Kills of this attempt, those restored for the waves already passed included.
    int enemiesKilled() const { return _enemiesKilled; }
    // Set once the level is won or lost; never cleared within the scene.
    bool finish() const { return _finish; }
    // The gate of everything that plays the level (enemies, coins, the revive offer): a game scene whose
    // hero is ready and whose level is not decided yet.
    static bool LevelInPlay();
    // The kills that win; the larva spawner raises it for every larva it creates.
    int totalEnemies() const { return _totalEnemies; }
    void SetTotalEnemies(int total) { _totalEnemies = total; }

    // The enemies that died in a frame, reported once per frame after any loss of that frame. Nothing for 0
    // or less; otherwise they count towards the win and are passed on to the subwave counter, also after the
    // level is decided.
    void OnEnemyKilled(int amount);
    // The coins picked up in a frame, into the in-level coins (the save record follows in memory).
    void AddMoney(int amount);
    // The hero (playerKilled) or the base died. Decides the level as lost unless it is decided already.
    void OnLose(bool playerKilled);
    // Decides the level as won unless it is decided already.
    void OnWin();
    // Reloads scene `sceneIndex` at once, after clearing every entity with a transform (templates and
    // disabled ones included) and the arrays the soldier and car systems own. Only the first call in a scene
    // counts. An index that names no scene is logged and changes nothing.
    void ChangeScene(int sceneIndex);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

private:
    void CreateLevel();
    void RestoreAttempt();
    void InitEnemyCounter();
    void Decide(); // the steps shared by a win and a loss before the panel
    void LogTimeSpent() const;
    void LogSubwavePoint(const char* eventName) const;
    // The level's wave player; nullptr, with a logged error, when the level has none.
    const Enemies::SpawnSystem::EnemySpawnManager* SpawnManager() const;
    int CurrentSubwave() const;
    // The name of the level template being played.
    std::string LevelTemplateName() const;
    void SaveOnLeave();
    void ArmInterTimer();
    void ShowInter();
    // Clears the in-level upgrade counts and the mid-level state, then writes the save file.
    static void ResetMidSave();

    Engine::AssetRef<Scriptables::LevelListSO> _levels;
    Engine::AssetRef<MoneySO> _money;
    Engine::AssetRef<DollarsSO> _dollars;
    // The debug switches: held, never read.
    Engine::AssetRef<DebugSO> _debug;
    Engine::Ref<UIManager> _ui;
    float _interTimer = 180.0f;

    std::optional<Scriptables::LevelListSO::LevelData> _currentLevel;
    Engine::Ref<LevelManager> _level;
    int _enemiesKilled = 0;
    bool _finish = false;
    int _totalEnemies = 0;
    Engine::Tween _interTween;
    float _time = 0.0f;
    bool _sceneLoadCalled = false;
};

} // namespace Managers
