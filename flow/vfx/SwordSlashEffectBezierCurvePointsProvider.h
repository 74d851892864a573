#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "flow/vfx/MinimumCountRule.h"

#include <vector>

namespace VFX
{

// The four points of a slash curve, as objects placed in the character's space: the two end points and
// the two inner points that bend it.
class SwordSlashEffectBezierCurvePointsProvider : public Engine::Behaviour
{
public:
    std::vector<Engine::Ref<Engine::Transform>> controlPoints; // the end points, first and last
    std::vector<Engine::Ref<Engine::Transform>> tangentPoints; // the inner points, in curve order

    OUTPOST_FIELDS(SwordSlashEffectBezierCurvePointsProvider, OUTPOST_FIELD(controlPoints, MinimumCount(2)),
                   OUTPOST_FIELD(tangentPoints, MinimumCount(2)));

    const std::vector<Engine::Ref<Engine::Transform>>& ControlPoints() const { return controlPoints; }
    const std::vector<Engine::Ref<Engine::Transform>>& TangentPoints() const { return tangentPoints; }
};

} // namespace VFX
