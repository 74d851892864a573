#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

namespace Engine
{

// Keeps its object and everything below it out of the conversion of an enclosing hierarchy: no entity is
// made for them and their authoring behaviours do not convert. Scene-only parts of a converted object (a
// health bar's canvas, a model) carry it.
class StopConvertToEntity final : public Behaviour
{
public:
    OUTPOST_FIELDS(StopConvertToEntity);
};

} // namespace Engine
