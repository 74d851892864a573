#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace VFX::TestScene
{

// The appearance of the electro turret in the effects preview: the turret blinks out, the spawn effect
// plays and the turret shows again a moment later. Spawn is meant for authored events; no code calls it.
class ElectricTurretSpawn : public Engine::Behaviour
{
public:
    static constexpr float kShowDelay = 0.1f; // seconds of game time

    Engine::Ref<Engine::GameObject> turretToShow;
    Engine::Ref<Engine::ParticleSystem> spawnEffect;

    OUTPOST_FIELDS(ElectricTurretSpawn, OUTPOST_FIELD(turretToShow), OUTPOST_FIELD(spawnEffect));

    void Spawn();

protected:
    void OnDestroy() override { _showTurret.Kill(); }

private:
    Engine::Tween _showTurret;
};

} // namespace VFX::TestScene
