#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

// The HUD's subwave counter, held by the screen hub (UIManager::EnemyCounter). For now it only keeps what the
// level flow tells it; its text, its progress bar and the subwave starts arrive with the counter itself.
class EnemyCounter final : public Engine::Behaviour
{
public:
    OUTPOST_FIELDS(EnemyCounter);

    // Called once by GameManager while it sets the level up, after the level exists: takes the number of
    // subwaves of the level being played.
    void Init();
    // Called by GameManager::OnEnemyKilled with the enemies killed in a frame (always above 0).
    void OnKilled(int amount) { _amount += amount; }

    int totalWaves() const { return _totalWaves; }
    // The kills told so far.
    int amount() const { return _amount; }

private:
    int _totalWaves = 0;
    int _amount = 0;
};
