/*
 * Samples a cubic Bezier curve whose ends are the provider's two control points and whose inner
 * points are its two tangent points. Both getters fetch the points anew through Points, so moved
 * transforms show in the next sample, and hand them to Evaluate. The local getter asks for a width
 * direction of length one, the world getter for one whose length varies with the curve.
 */
#include "flow/vfx/SwordSlashEffectBezierCurve.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <utility>

namespace VFX
{

namespace
{

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// De Casteljau's construction: the curve point and the two points whose difference is the tangent there.
BezierCurveSample Evaluate(const std::array<glm::vec3, 4>& p, float t, bool normalise)
{
    t = std::clamp(t, 0.0f, 1.0f);
    // With x = 0, 1, 2, 3 and t = 0.5, a, b and c are 0.5, 1.5 and 2.5, d and e are 1 and 2, and
    // the position is 1.5.
    const glm::vec3 a = glm::mix(p[0], p[1], t);
    const glm::vec3 b = glm::mix(p[1], p[2], t);
    const glm::vec3 c = glm::mix(p[2], p[3], t);
    const glm::vec3 d = glm::mix(a, b, t);
    const glm::vec3 e = glm::mix(b, c, t);
    BezierCurveSample sample;
    sample.position = glm::mix(d, e, t);
    // Horizontal and perpendicular to the tangent. Where the curve runs straight up or its points
    // coincide it is zero, so the normalising branch skips the division and leaves the sample's
    // initial widthDirection.
    const glm::vec3 across = glm::cross(e - d, kUp);
    const float length = glm::length(across);
    if (!normalise)
    {
        sample.widthDirection = across;
    }
    else if (length > 1e-6f)
    {
        sample.widthDirection = across / length;
    }
    return sample;
}

} // namespace

BezierCurveSample SwordSlashEffectBezierCurve::GetLocalPositionAndWidthDirectionAt(float t)
{
    const auto points = Points(false);
    return points ? Evaluate(*points, t, true) : BezierCurveSample{};
}

BezierCurveSample SwordSlashEffectBezierCurve::GetWorldPositionAndWidthDirectionAt(float t)
{
    const auto points = Points(true);
    return points ? Evaluate(*points, t, false) : BezierCurveSample{};
}

std::optional<std::array<glm::vec3, 4>> SwordSlashEffectBezierCurve::Points(bool world)
{
    const SwordSlashEffectBezierCurvePointsProvider* provider = pointsProvider.Get();
    const auto usable = [](const std::vector<Engine::Ref<Engine::Transform>>& points)
    { return points.size() >= 2 && points[0] && points[1]; };
    if (provider == nullptr || !usable(provider->ControlPoints()) || !usable(provider->TangentPoints()))
    {
        if (!std::exchange(_reportedMissingPoints, true))
        {
            Engine::Log::Error(Engine::Format("SwordSlashEffectBezierCurve on \"{0}\": needs two control and two "
                                              "tangent points; the curve collapses to its origin",
                                              {gameObject().name()}));
        }
        return std::nullopt;
    }
    const auto at = [world](const Engine::Ref<Engine::Transform>& point)
    { return world ? point->position() : point->localPosition(); };
    // Evaluate expects the points in curve order: start, two inner points, end.
    return std::array<glm::vec3, 4>{at(provider->ControlPoints()[0]), at(provider->TangentPoints()[0]),
                                    at(provider->TangentPoints()[1]), at(provider->ControlPoints()[1])};
}

} // namespace VFX
