/*
 * Places two pairs of curve points afresh from random draws. TryRandomizePoints runs both pairs
 * when the switch is on; the two single methods do not look at the switch. Both go through
 * RandomizePair, and their side arguments of -1 and +1 make the inner points lie opposite the end
 * points.
 */
#include "flow/vfx/SwordSlashEffectBezierCurveRandomizer.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"

namespace VFX
{

namespace
{

float Draw(glm::vec2 range)
{
    return Engine::GlobalRandom::Range(range.x, range.y);
}

} // namespace

void SwordSlashEffectBezierCurveRandomizer::TryRandomizePoints()
{
    if (!enableRandomization)
    {
        return;
    }
    RandomizeControlPoints();
    RandomizeTangentPoints();
}

void SwordSlashEffectBezierCurveRandomizer::RandomizeControlPoints()
{
    if (pointsProvider)
    {
        RandomizePair(pointsProvider->ControlPoints(), controlPointsMinMaxWidth, controlMinMaxHeight, -1.0f);
    }
}

void SwordSlashEffectBezierCurveRandomizer::RandomizeTangentPoints()
{
    if (pointsProvider)
    {
        RandomizePair(pointsProvider->TangentPoints(), tangentPointsMinMaxWidth, tangentMinMaxHeight, 1.0f);
    }
}

void SwordSlashEffectBezierCurveRandomizer::RandomizePair(const std::vector<Engine::Ref<Engine::Transform>>& points,
                                                          glm::vec2 widthRange, glm::vec2 heightRange, float firstSide)
{
    // Checked before the first draw, so a pair is either placed completely or not touched.
    if (points.size() < 2 || !points[0] || !points[1])
    {
        Engine::Log::Error(Engine::Format("SwordSlashEffectBezierCurveRandomizer on \"{0}\": a pair of curve "
                                          "points is missing; it is left as it is",
                                          {gameObject().name()}));
        return;
    }
    // Separate statements fix the order of the draws, which C++ leaves open for the arguments of
    // one call. With widths 1.2 and 1.8 and side -1, z becomes -1.2 and +1.8.
    const float firstWidth = Draw(widthRange);
    const float secondWidth = Draw(widthRange);
    const float firstHeight = Draw(heightRange);
    const float secondHeight = Draw(heightRange);
    points[0]->SetLocalPosition(glm::vec3(firstHeight, 0.0f, firstSide * firstWidth));
    points[1]->SetLocalPosition(glm::vec3(secondHeight, 0.0f, -firstSide * secondWidth));
}

} // namespace VFX
