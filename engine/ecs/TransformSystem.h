#pragma once

#include "engine/ecs/ComponentType.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/System.h"
#include "engine/ecs/Transforms.h"

#include <cstddef>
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
//
// The matrices are written on several threads (ParallelForChunks): the roots are cut into chunks, which the threads
// take one after the other as they come free, and a thread composes a chunk's roots and walks their subtrees
// alone. An entity's matrices depend only on its own chain of parents, which lies in one root's subtree, so
// each chunk writes memory no other chunk touches, and the bits are the same whatever thread takes it. The
// child lists are brought up to date before, on the calling thread; nothing changes the tables while the
// threads run.
class TransformSystem final : public System
{
public:
    // The fewest roots a thread takes: below twice this many, the update runs on the calling thread alone,
    // since waking a worker would cost more than the work it takes over.
    static constexpr size_t kRootsPerRange = 256;
    // The roots a thread takes at a time.
    static constexpr size_t kRootsPerChunk = 64;

    FramePart ProfilePart() const override { return FramePart::Transforms; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void UpdateChildLists();
    void UpdateChangedLinks(const EntityManager::HierarchyChanges& changes);
    void Link(Entity child, Entity parent);
    void UpdateRoots();

    // One table's transform arrays, each nullptr when the table has no storage for it. Taken once per
    // table, update and thread (the arrays move only with structural changes, and none happen
    // during the walk), so that reaching a child costs one entity lookup instead of one per component.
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
    // The component indices the columns are looked up by, taken once on the main thread.
    struct ColumnTypes
    {
        ComponentTypeIndex translation{};
        ComponentTypeIndex rotation{};
        ComponentTypeIndex scale{};
        ComponentTypeIndex localToParent{};
        ComponentTypeIndex localToWorld{};
        ComponentTypeIndex children{};
    };
    // A table of roots, its arrays taken before the roots are split; its rows are the roots
    // [first, first + count) of this update.
    struct RootTable
    {
        LocalToWorld* localToWorld = nullptr;
        const Translation* translations = nullptr;
        const Rotation* rotations = nullptr;
        const Scale* scales = nullptr;
        const Buffer<Child>* children = nullptr;
        size_t first = 0;
        size_t count = 0;
    };
    // The child lists still to walk in one chunk of roots, each with its parent's world matrix (an index
    // into parentToWorld), and the thread's column cache; each thread has its own, reused every update, so
    // that threads share nothing they write.
    struct PendingList
    {
        const Buffer<Child>* children = nullptr;
        uint32_t parentToWorld = 0;
    };
    struct Walk
    {
        std::vector<PendingList> pending;
        std::vector<glm::mat4> parentToWorld;
        std::vector<Columns> columns; // indexed by the table's creation index
    };

    void CollectRootTables();
    // Composes the roots [begin, end) and walks their subtrees. Writes only those entities' matrices and
    // `walk`; reads nothing that another chunk writes.
    void UpdateRange(Walk& walk, size_t begin, size_t end);
    // Queues a child list for the walk, with the world matrix of the parent that holds it.
    static void Defer(Walk& walk, const Buffer<Child>& children, const glm::mat4& parentToWorld);
    void UpdateChildren(Walk& walk);
    const Columns& ColumnsOf(Walk& walk, Archetype& archetype) const;

    // Reused every update to avoid reallocating: (child, parent) pairs.
    std::vector<std::pair<Entity, Entity>> _links;
    std::vector<RootTable> _rootTables;
    size_t _rootCount = 0;
    std::vector<Walk> _walks; // by thread
    ColumnTypes _types;
    uint64_t _update = 0;
    EntityQuery* _parented = nullptr;
    EntityQuery* _parents = nullptr;
    EntityQuery* _roots = nullptr;
    bool _linked = false; // the first update links everything; later ones only what changed
};

} // namespace Engine
