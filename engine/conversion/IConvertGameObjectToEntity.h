#pragma once

#include "engine/ecs/Entity.h"

namespace Engine
{

class EntityManager;
class GameObjectConversionSystem;

// Implemented by authoring behaviours: the scene-object classes that describe what their object becomes
// as an entity. Convert is called once for the entity made from the behaviour's object, after every
// object of the converted hierarchy has its entity (so GetPrimaryEntity answers for all of them), objects
// in hierarchy order (parent before children), components in the order they were added. It adds
// components directly through `dstManager`; adding a component the entity already has sets its value.
// The same code runs for objects of a live scene (ConvertToEntity) and for templates converted into
// entity templates (ConversionWorld::GetConverted), where the object never wakes and is destroyed after.
class IConvertGameObjectToEntity
{
public:
    virtual void Convert(Entity entity, EntityManager& dstManager, GameObjectConversionSystem& conversionSystem) = 0;

protected:
    ~IConvertGameObjectToEntity() = default;
};

} // namespace Engine
