#pragma once

#include "engine/content/Fields.h"
#include "engine/core/EnumNames.h"
#include "engine/scene/Behaviour.h"

#include <glm/vec3.hpp>

namespace VFX
{

enum class EffectsColliderShape
{
    Sphere,
    Box,
    Capsule,
};

// Content's way to give an object a collider (the engine's colliders take no authored fields): when it
// wakes it adds a sphere, box or capsule collider with these settings. Of the sizes, a sphere reads
// `radius`, a box `size`, a capsule `radius` and `height`. The layers are bit masks (see CollisionFilter);
// -1 is every layer.
class EffectsCollider : public Engine::Behaviour
{
public:
    EffectsColliderShape shape = EffectsColliderShape::Box;
    bool isTrigger = false;
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    glm::vec3 size{1.0f};
    float height = 2.0f;
    int belongsTo = -1;
    int collidesWith = -1;

    OUTPOST_FIELDS(EffectsCollider, OUTPOST_FIELD(shape), OUTPOST_FIELD(isTrigger), OUTPOST_FIELD(center),
                   OUTPOST_FIELD(radius, Engine::Above(0)), OUTPOST_FIELD(size),
                   OUTPOST_FIELD(height, Engine::Above(0)), OUTPOST_FIELD(belongsTo), OUTPOST_FIELD(collidesWith));

    int ExecutionOrder() const override { return -1000; }

protected:
    void Awake() override;
};

} // namespace VFX

OUTPOST_ENUM_NAMES(VFX::EffectsColliderShape, "Sphere", "Box", "Capsule");
