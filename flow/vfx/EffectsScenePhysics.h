#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

namespace VFX
{

// Content's way to give a scene its rigid-body physics: when it wakes it adds the ScenePhysics that steps
// the scene's colliders and rigid bodies.
class EffectsScenePhysics : public Engine::Behaviour
{
public:
    OUTPOST_FIELDS(EffectsScenePhysics);

protected:
    void Awake() override;
};

} // namespace VFX
