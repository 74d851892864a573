#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "simulation/WaveRadar.h"
#include "simulation/state/GameEnums.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

// The HUD's radar: the hero's marker shows where the hero stands around the base (world +z to the right,
// world +x downwards, `_playerBaseRadius` metres on the radar's edge and farther capped there), and at each
// subwave start a marker travels in from each corner the subwave spawns from, taking the time until the next
// subwave (less a second) and hiding when it arrives. It hides itself when it wakes unless the remote switch
// (SaveFile::radar) is on; the screen hub shows and hides it with the in-game screen only while the switch
// is on. The markers move even while the radar is hidden.
class Radar final : public Engine::Behaviour, public Enemies::SpawnSystem::IWaveRadar
{
public:
    // One corner's marker: it starts at its authored anchored position and travels to its target's.
    struct DotData
    {
        EnemySpawnerPosition type = EnemySpawnerPosition::TopLeft;
        Engine::Ref<Engine::RectTransform> dot;
        Engine::Ref<Engine::RectTransform> target;
        bool moving = false;      // not authored
        glm::vec2 startPos{0.0f}; // not authored: the marker's authored position

        OUTPOST_FIELDS(DotData, OUTPOST_FIELD(type), OUTPOST_FIELD(dot, Engine::NotNull()),
                       OUTPOST_FIELD(target, Engine::NotNull()));
    };

    OUTPOST_FIELDS(Radar, OUTPOST_FIELD(_radarRadius, Engine::AtLeast(0)),
                   OUTPOST_FIELD(_playerBaseRadius, Engine::Above(0)), OUTPOST_FIELD(_dots), OUTPOST_FIELD(_playerDot));

    // The hero marker's anchored position for the hero at `offset` from the base. The hero exactly above or
    // below the base gives the centre.
    static glm::vec2 PlayerDotPosition(glm::vec3 offset, float playerBaseRadius, float radarRadius);

    // A subwave spawns from `corner`; its marker travels for `seconds` − 1 of game time. Nothing while that
    // corner's marker is still travelling, or when the radar has no marker for it.
    void SetWave(EnemySpawnerPosition corner, float seconds) override;

    const std::vector<DotData>& dots() const { return _dots; }

    Engine::CancellationToken DestroyCancellationToken() const override
    {
        return Engine::Behaviour::DestroyCancellationToken();
    }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static void EndMove(DotData& data);

    float _radarRadius = 100.0f;
    float _playerBaseRadius = 20.0f;
    std::vector<DotData> _dots;
    Engine::Ref<Engine::RectTransform> _playerDot;
};
