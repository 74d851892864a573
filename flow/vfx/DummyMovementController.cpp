/*
 * Keeps the dummy sliding between two points fixed in Awake. StartPass starts a move and a timer
 * of equal length together, and the timer starts the next pass, so the cycle runs until
 * StopMovement kills both.
 */
#include "flow/vfx/DummyMovementController.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <string>

namespace VFX::TestScene
{

void DummyMovementController::Awake()
{
    const glm::vec3 origin = transform().position();
    // With movementDistance 3 and an origin at x = 5, the ends are x = 8 and x = 2.
    _movementPoints[0] = origin + glm::vec3(movementDistance, 0.0f, 0.0f);
    _movementPoints[1] = origin - glm::vec3(movementDistance, 0.0f, 0.0f);
}

void DummyMovementController::Start()
{
    if (startMovementOnStart)
    {
        StartMovement();
    }
}

void DummyMovementController::StartMovement()
{
    StopMovement();
    // A pass of no time would start the next one in the same tween step, over and over.
    if (!(movementDuration > 0.0f))
    {
        Engine::Log::Error(Engine::Format("DummyMovementController on \"{0}\": movementDuration {1} is not > 0; "
                                          "the dummy stays put",
                                          {gameObject().name(), std::to_string(movementDuration)}));
        return;
    }
    // Begun at the origin, this first pass covers half the distance of the later ones in the same
    // time, so it runs at half their speed.
    StartPass(0);
}

void DummyMovementController::StopMovement()
{
    _positionTween.Kill();
    _nextPass.Kill();
}

void DummyMovementController::StartPass(int pass)
{
    _positionTween.Kill();
    _positionTween = Engine::Tween::Move(transform(), _movementPoints[static_cast<size_t>(pass % 2)], movementDuration)
                         .SetEase(Engine::Ease::Linear);
    _nextPass = Engine::Tween::DelayedCall(movementDuration, [this, pass] { StartPass((pass + 1) % 2); })
                    .SetOwner(DestroyCancellationToken());
}

} // namespace VFX::TestScene
