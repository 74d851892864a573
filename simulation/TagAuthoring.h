/*
 * Gives content one nameable class per tag while the conversion itself is written once, in a
 * template that the classes instantiate with their tag. The classes add no behaviour of their own,
 * and each must also be registered in RegisterSimulationTypes.
 */
#pragma once

// The conversion classes that add one tag to their object's entity. Each is a class of its own, so content
// names it; they share the conversion through TagAuthoring.

#include "engine/content/Fields.h"
#include "engine/conversion/IConvertGameObjectToEntity.h"
#include "engine/ecs/EntityManager.h"
#include "engine/scene/Behaviour.h"
#include "simulation/Tags.h"

namespace SharedECS
{

// Works for any tag that can be created with empty braces. The tag type is fixed at compile time,
// so a wrong argument in a derived class silently adds the wrong tag.
template <class Tag>
class TagAuthoring : public Engine::Behaviour, public Engine::IConvertGameObjectToEntity
{
public:
    void Convert(Engine::Entity entity, Engine::EntityManager& dstManager, Engine::GameObjectConversionSystem&) override
    {
        dstManager.Add(entity, Tag{});
    }
};

} // namespace SharedECS

namespace SharedECS::Tags
{

// RotationSystem excludes holders of this tag from its query, so adding it also ends the turning
// towards the aim.
class CopyTransformFromGOAuthoring final : public TagAuthoring<CopyTransformFromGO>
{
public:
    // The field list is empty because a tag carries no data for content to set.
    OUTPOST_FIELDS(CopyTransformFromGOAuthoring);
};

class DontDestroyOnZeroHealthTagAuthoring final : public TagAuthoring<DontDestroyOnZeroHealthTag>
{
public:
    OUTPOST_FIELDS(DontDestroyOnZeroHealthTagAuthoring);
};

class LookAtVelocityTagAuthoring final : public TagAuthoring<LookAtVelocityTag>
{
public:
    OUTPOST_FIELDS(LookAtVelocityTagAuthoring);
};

class ObstacleTagAuthoring final : public TagAuthoring<ObstacleTag>
{
public:
    OUTPOST_FIELDS(ObstacleTagAuthoring);
};

class FreezeVerticalRotationAuthoring final : public TagAuthoring<FreezeVerticalRotation>
{
public:
    OUTPOST_FIELDS(FreezeVerticalRotationAuthoring);
};

// The area damage tests this tag only for bullets not fired by an enemy; an enemy's area bullet
// still hurts the holder.
class IgnoreDamageFromPlayerAuthoring final : public TagAuthoring<IgnoreDamageFromPlayer>
{
public:
    OUTPOST_FIELDS(IgnoreDamageFromPlayerAuthoring);
};

} // namespace SharedECS::Tags

namespace Tags
{

// This namespace lies outside SharedECS, so the base template has to be qualified, while the tag
// is found in the surrounding Tags.
class StopAndShootTagAuthoring final : public SharedECS::TagAuthoring<StopAndShootTag>
{
public:
    OUTPOST_FIELDS(StopAndShootTagAuthoring);
};

class TargetForRoboArmAuthoring final : public SharedECS::TagAuthoring<TargetForRoboArm>
{
public:
    OUTPOST_FIELDS(TargetForRoboArmAuthoring);
};

class ShootInTriggerTagAuthoring final : public SharedECS::TagAuthoring<ShootInTriggerTag>
{
public:
    OUTPOST_FIELDS(ShootInTriggerTagAuthoring);
};

} // namespace Tags
