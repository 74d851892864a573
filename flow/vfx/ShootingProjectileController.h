#pragma once

#include "engine/content/AssetRef.h"
#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/physics/CollisionListener.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "simulation/state/ContentLimits.h"

#include <glm/vec3.hpp>

namespace VFX::TestScene
{

// A machine-gun bullet of the effects preview: pushed off with a slight random spread, it ends on its first
// contact of any kind, or after TIME_TO_SELF_DESTRUCT seconds, with an impact effect just behind it. It ends
// once: contacts that arrive together, or a contact racing the timer, make a single impact.
class ShootingProjectileController : public Engine::Behaviour, public Engine::CollisionListener
{
public:
    static constexpr float TIME_TO_SELF_DESTRUCT = 3.0f;
    static constexpr float kMaxSpread = 0.05f;

    Engine::TemplateRef projectileImpactEffect; // a particle effect
    // The body on this object; found there when not set.
    Engine::Ref<Engine::Rigidbody> body;
    float speed = 10.0f; // the impulse of the shot

    OUTPOST_FIELDS(ShootingProjectileController, OUTPOST_FIELD(projectileImpactEffect),
                   OUTPOST_FIELD(speed, Engine::Between(0, ContentLimits::kMaxProjectileSpeed)));

    // Fires the bullet along `direction`, spread by up to kMaxSpread.
    void Shoot(glm::vec3 direction);

    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnTriggerEnter(Engine::Collider& other) override;

    bool hasEnded() const { return _ended; }

protected:
    void Start() override;

private:
    // The impact effect, then the bullet's destruction; later calls do nothing.
    void End();
    Engine::Rigidbody* Body();

    Engine::Tween _selfDestruct;
    bool _ended = false;
};

} // namespace VFX::TestScene
