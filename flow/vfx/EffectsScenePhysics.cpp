/*
 * Waking adds one engine ScenePhysics to this object; nothing else happens here.
 */
#include "flow/vfx/EffectsScenePhysics.h"

#include "engine/physics/ScenePhysics.h"
#include "engine/scene/GameObject.h"

namespace VFX
{

void EffectsScenePhysics::Awake()
{
    gameObject().AddComponent<Engine::ScenePhysics>();
}

} // namespace VFX
