#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"

#include <glm/vec3.hpp>

#include <array>

namespace VFX::TestScene
{

// Slides the effects preview's dummy to and fro along the world X axis, `movementDistance` either side of
// where it woke: a linear move of `movementDuration` to one end, a wait of the same time, then the other end,
// endlessly.
class DummyMovementController : public Engine::Behaviour
{
public:
    float movementDistance = 0.0f;
    float movementDuration = 1.0f;
    bool startMovementOnStart = true;

    OUTPOST_FIELDS(DummyMovementController, OUTPOST_FIELD(movementDistance),
                   OUTPOST_FIELD(movementDuration, Engine::Above(0)), OUTPOST_FIELD(startMovementOnStart));

    void StartMovement();
    void StopMovement();

    const std::array<glm::vec3, 2>& movementPoints() const { return _movementPoints; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override { StopMovement(); }

private:
    // Pass k: to point k mod 2, then the wait before pass k + 1.
    void StartPass(int pass);

    Engine::Tween _positionTween;
    Engine::Tween _nextPass;
    std::array<glm::vec3, 2> _movementPoints{};
};

} // namespace VFX::TestScene
