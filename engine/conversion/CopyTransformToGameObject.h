#pragma once

#include "engine/ecs/System.h"

namespace Engine
{

// On the root entity of a hierarchy converted with its objects kept (ConvertAndInjectGameObject): the
// simulation moves the entity and the object shows it, so the object takes the entity's world pose.
struct CopyTransformToGameObject
{
};

// Gives each tagged entity's scene object the entity's world position and rotation, once per frame after
// the simulation (the world's presentation group), so drawing and late behaviours see where the entity
// ended the frame. An object already destroyed is skipped.
class CopyTransformToGameObjectSystem final : public System
{
public:
    FramePart ProfilePart() const override { return FramePart::Transforms; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    EntityQuery* _query = nullptr;
};

} // namespace Engine
