#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Enemies::SpawnSystem
{
class EnemySpawnManager;
}

// The HUD's subwave counter, held by the screen hub (UIManager::EnemyCounter): "<subwave>/<subwaves>" and a
// bar. Before the level's last subwave the bar fills up over the time to the next subwave start; from the
// last subwave's start on it shows the kills of the last stage against the enemies that were left to kill
// then (those still alive plus the last subwave's own). The text and the bar are optional: without them the
// counter only keeps its state. Main thread only.
class EnemyCounter final : public Engine::Behaviour
{
public:
    OUTPOST_FIELDS(EnemyCounter, OUTPOST_FIELD(_text), OUTPOST_FIELD(_fill));

    // Called once by GameManager while it sets the level up, after the level exists and before its wave
    // player starts: takes the number of subwaves, shows the saved subwave number, empties the bar and
    // listens to the wave player's subwave starts.
    void Init();
    // A subwave starts: its number (from 1 across the level), the seconds until the next one starts and the
    // enemies it brings.
    void SetAmount(int wave, float time, int amount);
    // Called by GameManager::OnEnemyKilled with the enemies killed in a frame (always above 0). Only the
    // last stage's kills move the bar.
    void OnKilled(int amount);

    int totalWaves() const { return _totalWaves; }
    // Every kill told so far, whatever the stage.
    int amount() const { return _killsTold; }
    // Seconds until the next subwave starts, counted down with game time.
    float waveTime() const { return _waveTime; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Listen(Enemies::SpawnSystem::EnemySpawnManager& spawnManager);
    void StopListening();
    void ShowSubwave(int subwave);
    void SetFill(float amount);
    void StartLastStage(int amount);

    Engine::Ref<Engine::Text> _text;
    Engine::Ref<Engine::Image> _fill;

    int _totalWaves = 0;
    Engine::Tween _fillTween;
    bool _lastWave = false;
    int _lastAmount = 0; // enemies to kill in the last stage
    int _amount = 0;     // kills of the last stage
    int _killsTold = 0;
    float _waveTime = 0.0f;
    int _shownSubwave = -1; // the subwave number on the text; -1 before Init

    Engine::Ref<Enemies::SpawnSystem::EnemySpawnManager> _spawnManager;
    Engine::Event<int, float, int>::ListenerId _subscription = 0;
};
