#pragma once

#include "engine/content/AssetRef.h"
#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace VFX::TestScene
{

// The effects preview's machine gun: while the right mouse button is held it fires `shotsPerSecond`
// bullets a second from `bulletsSpawnPosition`, with a muzzle flash and shells.
class ShootingController : public Engine::Behaviour
{
public:
    Engine::Ref<Engine::ParticleSystem> shotFlash;
    Engine::Ref<Engine::ParticleSystem> bulletShells;
    Engine::TemplateRef shootingProjectilePrefab; // its root carries a ShootingProjectileController
    Engine::Ref<Engine::Transform> bulletsSpawnPosition;
    float shotsPerSecond = 10.0f;

    OUTPOST_FIELDS(ShootingController, OUTPOST_FIELD(shotFlash), OUTPOST_FIELD(bulletShells),
                   OUTPOST_FIELD(shootingProjectilePrefab, Engine::NotNull()),
                   OUTPOST_FIELD(bulletsSpawnPosition, Engine::NotNull()),
                   OUTPOST_FIELD(shotsPerSecond, Engine::Above(0)));

    // Fires one bullet when the gun is ready (1 / shotsPerSecond since the last shot).
    void TryShoot();

protected:
    void Update() override;

private:
    void Shoot();

    float _timeSinceLastShot = 0.0f;
};

} // namespace VFX::TestScene
