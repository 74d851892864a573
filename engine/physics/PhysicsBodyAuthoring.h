#pragma once

#include "engine/content/Fields.h"
#include "engine/conversion/IConvertGameObjectToEntity.h"
#include "engine/core/EnumNames.h"
#include "engine/scene/Behaviour.h"

namespace Engine
{

enum class PhysicsMotion
{
    Dynamic,
    Kinematic,
};

// Makes its object's entity a moving body: velocity, mass (from the PhysicsShapeAuthoring on the same
// object, which must come first), gravity factor and damping. `lockRotation` keeps contacts from turning
// it (characters stay upright). A kinematic body moves only by its velocity and pushes dynamic ones.
class PhysicsBodyAuthoring final : public Behaviour, public IConvertGameObjectToEntity
{
public:
    PhysicsMotion motion = PhysicsMotion::Dynamic;
    float mass = 1.0f;
    float gravityFactor = 1.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    bool lockRotation = false;

    OUTPOST_FIELDS(PhysicsBodyAuthoring, OUTPOST_FIELD(motion), OUTPOST_FIELD(mass, Above(0)),
                   OUTPOST_FIELD(gravityFactor), OUTPOST_FIELD(linearDamping, AtLeast(0)),
                   OUTPOST_FIELD(angularDamping, AtLeast(0)), OUTPOST_FIELD(lockRotation));

    void Convert(Entity entity, EntityManager& dstManager, GameObjectConversionSystem& conversionSystem) override;
};

} // namespace Engine

OUTPOST_ENUM_NAMES(Engine::PhysicsMotion, "Dynamic", "Kinematic");
