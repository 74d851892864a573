#pragma once

#include "building/BaseStandingBonus.h"
#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Engine
{
class EndSimulationEntityCommandBufferSystem;
}

// The magnet mine: its model shows in the offered zone; granted, its entity comes alive, every enemy runs at
// it for `lifeTime` seconds of game time, and then it blows up everything within `radius` (MagnetMineSystem),
// hides its model and plays its blast.
class MagnetMineBonus final : public BaseStandingBonus
{
public:
    float lifeTime = 10.0f;
    float radius = 6.0f;

    OUTPOST_FIELDS(MagnetMineBonus, OUTPOST_FIELD(lifeTime, Engine::Above(0)),
                   OUTPOST_FIELD(radius, Engine::AtLeast(0)), OUTPOST_FIELD(_ps), OUTPOST_FIELD(_mesh));

    void OnBonusEnabled() override;
    void Activate() override;
    void OnBonusFinished() override;

protected:
    void Start() override;

private:
    Engine::Ref<Engine::ParticleSystem> _ps;
    Engine::Ref<Engine::GameObject> _mesh;
    Engine::EndSimulationEntityCommandBufferSystem* _ecbSystem = nullptr;
};
