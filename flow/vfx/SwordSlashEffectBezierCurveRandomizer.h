#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "flow/vfx/SwordSlashEffectBezierCurvePointsProvider.h"

#include <glm/vec2.hpp>

namespace VFX
{

// Redraws the slash curve's points at random so that no two slashes look alike. Points lie in the
// provider's local XZ plane: x is the height of the slash, z its width; the end points sit on either side
// (first at -z, last at +z) and the inner points cross over (first at +z, second at -z).
class SwordSlashEffectBezierCurveRandomizer : public Engine::Behaviour
{
public:
    bool enableRandomization = true;
    Engine::Ref<SwordSlashEffectBezierCurvePointsProvider> pointsProvider;
    // Smallest and largest value of each draw.
    glm::vec2 controlPointsMinMaxWidth{0.0f};
    glm::vec2 controlMinMaxHeight{0.0f};
    glm::vec2 tangentPointsMinMaxWidth{0.0f};
    glm::vec2 tangentMinMaxHeight{0.0f};

    OUTPOST_FIELDS(SwordSlashEffectBezierCurveRandomizer, OUTPOST_FIELD(enableRandomization),
                   OUTPOST_FIELD(pointsProvider, Engine::NotNull()), OUTPOST_FIELD(controlPointsMinMaxWidth),
                   OUTPOST_FIELD(controlMinMaxHeight), OUTPOST_FIELD(tangentPointsMinMaxWidth),
                   OUTPOST_FIELD(tangentMinMaxHeight));

    // Both pairs of points, when randomisation is on.
    void TryRandomizePoints();
    void RandomizeControlPoints();
    void RandomizeTangentPoints();

private:
    // Draws the width of the first point, the width of the second, then their heights, and places the first
    // point on the `firstSide` (+1 or -1) of z and the second on the other.
    void RandomizePair(const std::vector<Engine::Ref<Engine::Transform>>& points, glm::vec2 widthRange,
                       glm::vec2 heightRange, float firstSide);
};

} // namespace VFX
