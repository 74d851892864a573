#pragma once

#include "engine/ecs/EntityManager.h"
#include "engine/ecs/System.h"
#include "engine/ecs/Transforms.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Engine
{

class EntityQuery;

// Computes LocalToWorld (and LocalToParent for children) from Translation, Rotation and Scale and the
// Parent chain, parents before children. Before that it brings every parent's Buffer<Child> in step
// with the Parent components (templates and hidden entities included): a new child is appended, a
// re-parented, unparented or destroyed child leaves its old list, and a child whose parent no longer
// exists loses its Parent and becomes a root. The first update does it for every entity; later ones only
// for the links the entity manager names as changed (TakeHierarchyChanges).
//
// The world runs it itself, after the default simulation group and before the late group; registering
// it in a group is refused as a duplicate. Only entities that carry LocalToWorld get one written.
class TransformSystem final : public System
{
public:
    FramePart ProfilePart() const override { return FramePart::Transforms; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void UpdateChildLists();
    void UpdateChangedLinks(const EntityManager::HierarchyChanges& changes);
    void Link(Entity child, Entity parent);
    void UpdateRoots();
    // Queues a child list for the walk, with the world matrix of the parent that holds it.
    void Defer(const Buffer<Child>& children, const glm::mat4& parentToWorld);
    void UpdateChildren();

    // One table's transform arrays, each nullptr when the table has no storage for it. Taken once per
    // table and update (the arrays move only with structural changes, and none happen during the walk),
    // so that reaching a child costs one entity lookup instead of one per component.
    struct Columns
    {
        const Translation* translations = nullptr;
        const Rotation* rotations = nullptr;
        const Scale* scales = nullptr;
        LocalToParent* localToParent = nullptr;
        LocalToWorld* localToWorld = nullptr;
        const Buffer<Child>* children = nullptr;
        uint64_t update = 0; // the update they were taken in; 0 never
    };
    const Columns& ColumnsOf(Archetype& archetype);

    // Reused every update to avoid reallocating: (child, parent) pairs.
    std::vector<std::pair<Entity, Entity>> _links;
    // The child lists still to walk in this update, each with its parent's world matrix (an index into
    // _parentToWorld); reused every update.
    struct PendingList
    {
        const Buffer<Child>* children = nullptr;
        uint32_t parentToWorld = 0;
    };
    std::vector<PendingList> _pending;
    std::vector<glm::mat4> _parentToWorld;
    // Indexed by the table's creation index.
    std::vector<Columns> _columns;
    uint64_t _update = 0;
    EntityQuery* _parented = nullptr;
    EntityQuery* _parents = nullptr;
    EntityQuery* _roots = nullptr;
    bool _linked = false; // the first update links everything; later ones only what changed
};

} // namespace Engine
