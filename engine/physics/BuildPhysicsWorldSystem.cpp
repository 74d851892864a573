#include "engine/physics/BuildPhysicsWorldSystem.h"

#include "engine/ecs/ArchetypeChunk.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/StatefulEvents.h"

namespace Engine
{

namespace
{

// A parent chain longer than this is a cycle (the TransformSystem reports those); the pose stops there.
constexpr int kMaxParentDepth = 64;

struct Pose
{
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Translation and Rotation, each identity when missing.
Pose LocalPose(EntityManager& entities, Entity entity)
{
    Pose pose;
    if (const Translation* translation = entities.TryGet<Translation>(entity))
    {
        pose.position = translation->Value;
    }
    if (const Rotation* rotation = entities.TryGet<Rotation>(entity))
    {
        pose.rotation = rotation->Value;
    }
    return pose;
}

// A child's pose through its parents' Translation, Rotation and Scale, as the TransformSystem composes
// them (computed here because LocalToWorld is only refreshed after the fixed-step group).
Pose WorldPoseOfChild(EntityManager& entities, Entity entity)
{
    Pose pose = LocalPose(entities, entity);
    const Parent* parent = entities.TryGet<Parent>(entity);
    for (int depth = 0; parent != nullptr && depth < kMaxParentDepth; ++depth)
    {
        const Entity above = parent->Value;
        if (!entities.Exists(above))
        {
            break;
        }
        const Pose abovePose = LocalPose(entities, above);
        const Scale* scale = entities.TryGet<Scale>(above);
        pose.position = abovePose.position + abovePose.rotation * (pose.position * (scale ? scale->Value : 1.0f));
        pose.rotation = abovePose.rotation * pose.rotation;
        parent = entities.TryGet<Parent>(above);
    }
    return pose;
}

// Sets `field` to `value` and notes whether it changed.
template <class T>
void Assign(T& field, const T& value, bool& changed)
{
    if (!(field == value))
    {
        field = value;
        changed = true;
    }
}

template <class T>
void AssignOptional(std::optional<T>& field, const T* value, bool& changed)
{
    const std::optional<T> next = value ? std::optional<T>(*value) : std::nullopt;
    Assign(field, next, changed);
}

} // namespace

void BuildPhysicsWorldSystem::OnCreate()
{
    _bodies = &GetQuery(QueryDesc().All<const PhysicsCollider>());
    // Runs also when no collider is left, so that the last bodies leave the world.
    SetAlwaysUpdate(true);
}

void BuildPhysicsWorldSystem::OnUpdate()
{
    // 1. Every entity with a collider: join, or bring the body up to the components.
    ++_stamp;
    _bodies->ForEachChunk([this](ArchetypeChunk chunk) { SyncChunk(chunk); });
    // 2. Bodies whose entity is gone, hidden or without a collider leave.
    RemoveGone();
}

// The columns of one table that make a body, each empty when the table lacks it.
struct BuildPhysicsWorldSystem::BodyColumns
{
    explicit BodyColumns(const ArchetypeChunk& chunk)
        : owners(chunk.Entities()), colliders(chunk.Get<const PhysicsCollider>()),
          translations(chunk.TryGet<const Translation>()), rotations(chunk.TryGet<const Rotation>()),
          matrices(chunk.TryGet<const LocalToWorld>()), velocities(chunk.TryGet<const PhysicsVelocity>()),
          masses(chunk.TryGet<const PhysicsMass>()), overrides(chunk.TryGet<const PhysicsMassOverride>()),
          gravityFactors(chunk.TryGet<const PhysicsGravityFactor>()), dampings(chunk.TryGet<const PhysicsDamping>()),
          isChild(chunk.Has<Parent>()), usesMatrix(translations.empty() && rotations.empty() && !matrices.empty()),
          raiseTriggerEvents(chunk.Has<Buffer<StatefulTriggerEvent>>()),
          raiseCollisionEvents(chunk.Has<Buffer<StatefulCollisionEvent>>()), crowd(chunk.Has<PhysicsCrowd>())
    {
    }

    Pose PoseOf(EntityManager& entities, size_t i) const
    {
        if (usesMatrix)
        {
            return Pose{matrices[i].Position(), matrices[i].Rotation()};
        }
        if (isChild)
        {
            return WorldPoseOfChild(entities, owners[i]);
        }
        Pose pose;
        pose.position = translations.empty() ? pose.position : translations[i].Value;
        pose.rotation = rotations.empty() ? pose.rotation : rotations[i].Value;
        return pose;
    }

    std::span<const Entity> owners;
    std::span<const PhysicsCollider> colliders;
    std::span<const Translation> translations;
    std::span<const Rotation> rotations;
    std::span<const LocalToWorld> matrices;
    std::span<const PhysicsVelocity> velocities;
    std::span<const PhysicsMass> masses;
    std::span<const PhysicsMassOverride> overrides;
    std::span<const PhysicsGravityFactor> gravityFactors;
    std::span<const PhysicsDamping> dampings;
    bool isChild;
    bool usesMatrix; // neither Translation nor Rotation: the matrix is the pose
    bool raiseTriggerEvents;
    bool raiseCollisionEvents;
    bool crowd;
};

void BuildPhysicsWorldSystem::SyncChunk(const ArchetypeChunk& chunk)
{
    const BodyColumns columns(chunk);
    for (size_t i = 0; i < columns.owners.size(); ++i)
    {
        const Entity entity = columns.owners[i];
        BodyRecord& record = RecordOf(entity);
        RecordMark& mark = _marks[size_t(entity.index)];
        const bool fresh = mark.version == 0;
        mark = RecordMark{entity.version, _stamp};
        const bool changed = Describe(columns, i, record, fresh);
        Submit(entity, record, changed);
    }
}

// Brings the record's desc up to the entity's components; true when anything changed.
bool BuildPhysicsWorldSystem::Describe(const BodyColumns& columns, size_t i, BodyRecord& record, bool fresh)
{
    const Entity entity = columns.owners[i];
    bool changed = fresh;
    BodyDesc& desc = record.desc;
    const Pose pose = columns.PoseOf(Entities(), i);
    Assign(desc.collider, columns.colliders[i], changed);
    Assign(desc.position, pose.position, changed);
    Assign(desc.rotation, pose.rotation, changed);
    AssignOptional(desc.mass, columns.masses.empty() ? nullptr : &columns.masses[i], changed);
    AssignOptional(desc.massOverride, columns.overrides.empty() ? nullptr : &columns.overrides[i], changed);
    Assign(desc.gravityFactor, columns.gravityFactors.empty() ? PhysicsGravityFactor{} : columns.gravityFactors[i],
           changed);
    Assign(desc.damping, columns.dampings.empty() ? PhysicsDamping{} : columns.dampings[i], changed);
    Assign(desc.raiseTriggerEvents, columns.raiseTriggerEvents, changed);
    Assign(desc.raiseCollisionEvents, columns.raiseCollisionEvents, changed);
    Assign(desc.crowd, columns.crowd, changed);
    // Without a PhysicsVelocity to hold it, a moving body keeps the velocity the world gave it.
    const PhysicsVelocity velocity =
        !columns.velocities.empty()
            ? columns.velocities[i]
            : _world.Bodies().GetVelocity(EntityPhysicsWorld::BodyIdOf(entity)).value_or(PhysicsVelocity{});
    Assign(desc.velocity, velocity, changed);
    return changed;
}

BuildPhysicsWorldSystem::BodyRecord& BuildPhysicsWorldSystem::RecordOf(Entity entity)
{
    const size_t index = size_t(entity.index);
    if (index >= _records.size())
    {
        _records.resize(index + 1);
        _marks.resize(index + 1);
    }
    BodyRecord& record = _records[index];
    RecordMark& mark = _marks[index];
    if (mark.version != 0 && mark.version != entity.version)
    {
        // The slot's earlier entity was destroyed and the index reused since the previous build.
        _world.Bodies().RemoveBody(EntityPhysicsWorld::BodyIdOf(Entity{entity.index, mark.version}));
        record = BodyRecord{};
        mark = RecordMark{};
    }
    return record;
}

// A static body is handed over only when something changed: a level's meshes are compared here, not
// copied and rebuilt every step. A moving body always is: the world compares it with where the step left
// it. Data the world refused is offered again only once it changes, so the error is logged once.
void BuildPhysicsWorldSystem::Submit(Entity entity, BodyRecord& record, bool changed)
{
    const bool moving = record.desc.mass.has_value();
    if (!changed && (!moving || record.refused))
    {
        return;
    }
    record.refused = !_world.Bodies().AddOrUpdateBody(EntityPhysicsWorld::BodyIdOf(entity), record.desc);
}

void BuildPhysicsWorldSystem::RemoveGone()
{
    EntityManager& entities = Entities();
    _gone.clear();
    for (size_t index = 0; index < _marks.size(); ++index)
    {
        RecordMark& mark = _marks[index];
        if (mark.version == 0 || mark.stamp == _stamp)
        {
            continue;
        }
        const Entity entity{int32_t(index), mark.version};
        _gone.push_back(EntityPhysicsWorld::BodyIdOf(entity));
        _records[index] = BodyRecord{};
        mark = RecordMark{};
        // A hidden entity keeps its buffers: empty them, so that it shows no stale contacts when it returns.
        if (auto* triggers = entities.TryGet<Buffer<StatefulTriggerEvent>>(entity))
        {
            triggers->clear();
        }
        if (auto* collisions = entities.TryGet<Buffer<StatefulCollisionEvent>>(entity))
        {
            collisions->clear();
        }
    }
    // Together: a step where many bullets go would otherwise walk the broadphase's pairs for each of them.
    _world.Bodies().RemoveBodies(_gone);
}

} // namespace Engine
