/*
 * Turns held keys into a push on the body once per physics step. FixedUpdate refreshes
 * _movementForce first, even when Body finds nothing to push.
 */
#include "flow/vfx/PlayerMovementController.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"

#include <utility>

namespace VFX::TestScene
{

namespace
{

float Held(Engine::Key key)
{
    return Engine::Input::GetKey(key) ? 1.0f : 0.0f;
}

} // namespace

void PlayerMovementController::SetMovementForceWithKeyboard()
{
    const float x = Held(Engine::Key::D) - Held(Engine::Key::A);
    const float z = Held(Engine::Key::W) - Held(Engine::Key::S);
    // With movementSpeed 5, D and W held give (5, 0, 5), about 7.07 long.
    _movementForce = glm::vec3(x * movementSpeed, 0.0f, z * movementSpeed);
}

void PlayerMovementController::FixedUpdate()
{
    SetMovementForceWithKeyboard();
    if (Engine::Rigidbody* rigidbody = Body())
    {
        rigidbody->AddForce(_movementForce, Engine::ForceMode::Acceleration);
    }
}

Engine::Rigidbody* PlayerMovementController::Body()
{
    // The search repeats on each step while the reference is empty, so a Rigidbody added later is
    // picked up; the error is logged just once.
    if (!body)
    {
        body = Engine::Ref<Engine::Rigidbody>(gameObject().GetComponent<Engine::Rigidbody>());
    }
    if (!body && !std::exchange(_reportedMissingBody, true))
    {
        Engine::Log::Error(Engine::Format("PlayerMovementController on \"{0}\": no Rigidbody on the object; the "
                                          "player does not move",
                                          {gameObject().name()}));
    }
    return body.Get();
}

} // namespace VFX::TestScene
