#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <glm/vec3.hpp>

namespace VFX::TestScene
{

// Moves the effects preview's player with W, A, S and D: every physics step it pushes its rigid body along
// the world axes (D and A along ±X, W and S along ±Z) with an acceleration of `movementSpeed` per key held,
// whatever the body's mass. Opposite keys cancel; diagonals are not normalised.
class PlayerMovementController : public Engine::Behaviour
{
public:
    float movementSpeed = 0.0f;
    // The body on this object; found there when not set.
    Engine::Ref<Engine::Rigidbody> body;

    OUTPOST_FIELDS(PlayerMovementController, OUTPOST_FIELD(movementSpeed, Engine::Required()));

    // Works out the push from the keys held, without applying it.
    void SetMovementForceWithKeyboard();
    // The latest push worked out (m/s²).
    glm::vec3 movementForce() const { return _movementForce; }

protected:
    void FixedUpdate() override;

private:
    Engine::Rigidbody* Body();

    glm::vec3 _movementForce{0.0f};
    bool _reportedMissingBody = false;
};

} // namespace VFX::TestScene
