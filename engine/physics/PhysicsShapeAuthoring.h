#pragma once

#include "engine/content/Fields.h"
#include "engine/conversion/IConvertGameObjectToEntity.h"
#include "engine/core/EnumNames.h"
#include "engine/scene/Behaviour.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace Engine
{

enum class PhysicsShapeType
{
    Sphere,
    Box,
    Capsule,
};

// Gives its object's entity a collider when it converts. Alone it makes a static body (ground, walls,
// building colliders); with a PhysicsBodyAuthoring on the same object the body moves. `size` is the whole
// extent, as for the models: a box's edges, a sphere's diameter (x), a capsule's diameter (x) and height
// (y, caps included). A trigger reports overlaps and never pushes; `raiseTriggerEvents` and
// `raiseCollisionEvents` give the entity the event buffers its systems read (a trigger always gets its
// trigger events). The layers are bit masks (CollisionFilter).
class PhysicsShapeAuthoring final : public Behaviour, public IConvertGameObjectToEntity
{
public:
    PhysicsShapeType shape = PhysicsShapeType::Box;
    glm::vec3 size{1.0f};
    glm::vec3 center{0.0f};
    bool isTrigger = false;
    bool raiseTriggerEvents = false;
    bool raiseCollisionEvents = false;
    uint32_t belongsTo = ~0u;
    uint32_t collidesWith = ~0u;
    int32_t groupIndex = 0;

    OUTPOST_FIELDS(PhysicsShapeAuthoring, OUTPOST_FIELD(shape), OUTPOST_FIELD(size), OUTPOST_FIELD(center),
                   OUTPOST_FIELD(isTrigger), OUTPOST_FIELD(raiseTriggerEvents), OUTPOST_FIELD(raiseCollisionEvents),
                   OUTPOST_FIELD(belongsTo), OUTPOST_FIELD(collidesWith), OUTPOST_FIELD(groupIndex));

    void Convert(Entity entity, EntityManager& dstManager, GameObjectConversionSystem& conversionSystem) override;
};

} // namespace Engine

OUTPOST_ENUM_NAMES(Engine::PhysicsShapeType, "Sphere", "Box", "Capsule");
