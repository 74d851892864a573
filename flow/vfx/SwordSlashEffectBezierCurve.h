#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "flow/vfx/SwordSlashEffectBezierCurvePointsProvider.h"

#include <glm/vec3.hpp>

#include <array>
#include <optional>

namespace VFX
{

// A point of the slash curve and the direction across it, in which the ribbon takes its width.
struct BezierCurveSample
{
    glm::vec3 position{0.0f};
    glm::vec3 widthDirection{0.0f};
};

// The cubic Bézier curve through the provider's points: P0 and P3 are the two control points, P1 and P2
// the two tangent points.
class SwordSlashEffectBezierCurve : public Engine::Behaviour
{
public:
    Engine::Ref<SwordSlashEffectBezierCurvePointsProvider> pointsProvider;
    bool showGizmos = true; // for a curve preview in an editor; the game draws none
    float testT = 0.0f;

    OUTPOST_FIELDS(SwordSlashEffectBezierCurve, OUTPOST_FIELD(pointsProvider, Engine::NotNull()),
                   OUTPOST_FIELD(showGizmos), OUTPOST_FIELD(testT));

    // The point at `t` (limited to [0, 1]) from the points' local positions, with the unit direction across
    // the curve in the ground plane: normalise(tangent × up), zero where the tangent is vertical. Without
    // usable points (logged once) the origin and no direction.
    BezierCurveSample GetLocalPositionAndWidthDirectionAt(float t);
    // The same on the points' world positions; the direction is not normalised.
    BezierCurveSample GetWorldPositionAndWidthDirectionAt(float t);

private:
    std::optional<std::array<glm::vec3, 4>> Points(bool world);

    bool _reportedMissingPoints = false;
};

} // namespace VFX
