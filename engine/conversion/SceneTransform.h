#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Engine
{

// The scene object an entity was converted from, on entities whose objects stay alive
// (ConversionMode::ConvertAndInjectGameObject): systems that copy an object's pose into its entity, or
// drive an object from its entity, find it here. Empty once the object is destroyed.
struct SceneTransform
{
    Ref<Transform> Value;
};

} // namespace Engine
