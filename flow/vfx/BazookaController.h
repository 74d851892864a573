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

// The effects preview's bazooka: a rocket from `projectileSpawnTransform` each time the left mouse button
// goes down.
class BazookaController : public Engine::Behaviour
{
public:
    Engine::Ref<Engine::ParticleSystem> muzzleFlash;
    Engine::Ref<Engine::Transform> projectileSpawnTransform;
    Engine::TemplateRef projectilePrefab; // its root carries a BazookaProjectileController

    OUTPOST_FIELDS(BazookaController, OUTPOST_FIELD(muzzleFlash),
                   OUTPOST_FIELD(projectileSpawnTransform, Engine::NotNull()),
                   OUTPOST_FIELD(projectilePrefab, Engine::NotNull()));

    // Whether the left mouse button went down in this frame.
    bool ReadInput() const;
    void Fire();

protected:
    void Update() override;
};

} // namespace VFX::TestScene
