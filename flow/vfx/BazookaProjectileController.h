#pragma once

#include "engine/content/AssetRef.h"
#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/physics/CollisionListener.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <glm/vec3.hpp>

namespace VFX::TestScene
{

// A bazooka rocket of the effects preview: launched nose first, it explodes at its first trigger contact
// (its own collider is a trigger, so everything it touches counts) and is gone. It explodes once, however
// many contacts one physics step brings.
class BazookaProjectileController : public Engine::Behaviour, public Engine::CollisionListener
{
public:
    // The body on this object; found there when not set.
    Engine::Ref<Engine::Rigidbody> body;
    Engine::TemplateRef explosionPrefab; // a particle effect
    float startVelocity = 10.0f;

    OUTPOST_FIELDS(BazookaProjectileController, OUTPOST_FIELD(explosionPrefab), OUTPOST_FIELD(startVelocity));

    // Turns the rocket to look along `direction` and sends it off at `startVelocity` that way.
    void Launch(glm::vec3 direction);

    void OnTriggerEnter(Engine::Collider& other) override;

    bool hasExploded() const { return _exploded; }

private:
    void Explode();
    Engine::Rigidbody* Body();

    bool _exploded = false;
};

} // namespace VFX::TestScene
