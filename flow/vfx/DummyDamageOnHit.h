#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/physics/CollisionListener.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "flow/vfx/DummyHealthController.h"

namespace VFX::TestScene
{

// The effects preview's stand-in for an authored hit event: a machine-gun bullet or a bazooka rocket that
// touches the dummy's collider deals it a random whole amount from minDamage to maxDamage (both included).
// Other contacts (the player walking into it) deal nothing.
class DummyDamageOnHit : public Engine::Behaviour, public Engine::CollisionListener
{
public:
    Engine::Ref<DummyHealthController> healthController;
    int minDamage = 10;
    int maxDamage = 20;

    OUTPOST_FIELDS(DummyDamageOnHit, OUTPOST_FIELD(healthController, Engine::NotNull()),
                   OUTPOST_FIELD(minDamage, Engine::AtLeast(0)), OUTPOST_FIELD(maxDamage, Engine::AtLeast(0)));

    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    void HitBy(const Engine::GameObject& other);
};

} // namespace VFX::TestScene
