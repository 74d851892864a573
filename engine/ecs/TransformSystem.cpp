#include "engine/ecs/TransformSystem.h"

#include "engine/core/ParallelFor.h"
#include "engine/ecs/EntityManager.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace Engine
{

namespace
{

// Compared bit for bit: a rotation holding a negative zero gives negative zeros in its matrix, which then
// reach the world matrices, so only the exact identity may skip the rotation matrix.
bool IsIdentity(const glm::quat& rotation)
{
    static const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);
    return std::memcmp(&rotation, &kIdentity, sizeof(glm::quat)) == 0;
}

// Most of the hierarchy (the parts of a model under their group nodes) is turned by none of its own
// rotations and scaled by none of its own scales: those skip the work that would give back what they
// start from. The identity's rotation matrix is mat4(1) to the bit, and a scale of 1 multiplies nothing.
[[gnu::always_inline]] inline glm::mat4 Compose(const Translation* translation, const Rotation* rotation,
                                                const Scale* scale)
{
    glm::mat4 matrix =
        rotation != nullptr && !IsIdentity(rotation->Value) ? glm::mat4_cast(rotation->Value) : glm::mat4(1.0f);
    if (scale != nullptr && scale->Value != 1.0f)
    {
        matrix[0] *= scale->Value;
        matrix[1] *= scale->Value;
        matrix[2] *= scale->Value;
    }
    if (translation != nullptr)
    {
        matrix[3] = glm::vec4(translation->Value, 1.0f);
    }
    return matrix;
}

// parent * local, with glm's own terms summed in glm's own order (so the result is glm's to the bit), but
// written here so that the walk does not call out for every entity.
[[gnu::always_inline]] inline glm::mat4 Multiply(const glm::mat4& parent, const glm::mat4& local)
{
    glm::mat4 result;
    for (glm::length_t column = 0; column < 4; ++column)
    {
        const glm::vec4& l = local[column];
        result[column] = parent[0] * l[0] + parent[1] * l[1] + parent[2] * l[2] + parent[3] * l[3];
    }
    return result;
}

void Prefetch(const void* address)
{
#if defined(__GNUC__) || defined(__clang__)
    if (address != nullptr)
    {
        __builtin_prefetch(address);
    }
#else
    (void)address;
#endif
}

// The row's value, or nullptr for a table without the column.
template <class T>
T* At(T* column, size_t row)
{
    return column != nullptr ? column + row : nullptr;
}

} // namespace

void TransformSystem::OnCreate()
{
    _parented = &GetQuery(QueryDesc().All<const Parent>().IncludePrefab().IncludeDisabled());
    _parents = &GetQuery(QueryDesc().All<Buffer<Child>>().IncludePrefab().IncludeDisabled());
    _roots = &GetQuery(QueryDesc().All<LocalToWorld>().None<Parent>());
    _types = {TypeIndexOf<Translation>(),   TypeIndexOf<Rotation>(),     TypeIndexOf<Scale>(),
              TypeIndexOf<LocalToParent>(), TypeIndexOf<LocalToWorld>(), TypeIndexOf<Buffer<Child>>()};
}

void TransformSystem::OnUpdate()
{
    // The links change far less often than the poses, and only where the entity manager says: after the
    // first update, only the lists it names are brought up to date.
    EntityManager::HierarchyChanges changes = Entities().TakeHierarchyChanges();
    if (!_linked)
    {
        UpdateChildLists();
        _linked = true;
    }
    else if (!changes.children.empty() || !changes.formerParents.empty())
    {
        UpdateChangedLinks(changes);
    }
    UpdateRoots();
}

void TransformSystem::UpdateChildLists()
{
    EntityManager& entities = Entities();

    // 1. Every (child, parent) link, collected first: attaching may add buffers, a structural change.
    _links.clear();
    _parented->ForEach([&](Entity child, const Parent& parent) { _links.emplace_back(child, parent.Value); });

    // 2. Each child is in its parent's list; a child whose parent is gone becomes a root.
    for (const std::pair<Entity, Entity>& link : _links)
    {
        Link(link.first, link.second);
    }

    // 3. Entries of children that were destroyed, unparented or moved to another parent leave the list.
    _parents->ForEach(
        [&](Entity parent, Buffer<Child>& children)
        {
            std::erase_if(children,
                          [&](const Child& c)
                          {
                              const Parent* link = entities.TryGet<Parent>(c.Value);
                              return link == nullptr || link->Value != parent;
                          });
        });
}

void TransformSystem::UpdateChangedLinks(const EntityManager::HierarchyChanges& changes)
{
    EntityManager& entities = Entities();
    // 1. Former parents drop the entries of children that were destroyed, unparented or moved away.
    for (const Entity parent : changes.formerParents)
    {
        if (Buffer<Child>* children = entities.Exists(parent) ? entities.TryGet<Buffer<Child>>(parent) : nullptr)
        {
            std::erase_if(*children,
                          [&](const Child& c)
                          {
                              const Parent* link = entities.TryGet<Parent>(c.Value);
                              return link == nullptr || link->Value != parent;
                          });
        }
    }
    // 2. Changed children join their parent's list; a child whose parent is gone becomes a root.
    for (const Entity child : changes.children)
    {
        const Parent* link = entities.Exists(child) ? entities.TryGet<Parent>(child) : nullptr;
        if (link != nullptr)
        {
            Link(child, link->Value);
        }
    }
}

void TransformSystem::Link(Entity child, Entity parent)
{
    EntityManager& entities = Entities();
    if (!entities.Exists(parent))
    {
        entities.Remove<Parent>(child);
        return;
    }
    Buffer<Child>* children = entities.TryGet<Buffer<Child>>(parent);
    if (children == nullptr)
    {
        children = &entities.AddBuffer<Child>(parent);
    }
    const auto listed = [child](const Child& c) { return c.Value == child; };
    if (std::none_of(children->begin(), children->end(), listed))
    {
        children->push_back({child});
    }
}

void TransformSystem::UpdateRoots()
{
    ++_update; // every table's arrays are taken afresh
    // 1. The root tables' arrays, taken here: the threads below only read this list.
    CollectRootTables();

    // 2. Each thread takes chunks of roots as it comes free, composes them and walks their subtrees with its
    // own queue and column cache. A chunk of bare roots (bullets, markers) costs far less than one of models,
    // so the work is handed out as it goes rather than cut beforehand.
    const size_t ranges = ParallelRangeCount(_rootCount, kRootsPerRange);
    if (_walks.size() < ranges)
    {
        _walks.resize(ranges);
    }
    ParallelForChunks(_rootCount, kRootsPerRange, kRootsPerChunk,
                      [this](size_t range, size_t, size_t begin, size_t end)
                      { UpdateRange(_walks[range], begin, end); });
}

void TransformSystem::CollectRootTables()
{
    _rootTables.clear();
    _rootCount = 0;
    _roots->ForEachChunk(
        [&](ArchetypeChunk chunk)
        {
            // Children carry a Parent, so they never sit in a root table: these arrays are only read by the
            // walk of the children.
            RootTable table;
            table.localToWorld = chunk.Get<LocalToWorld>().data();
            table.translations = chunk.TryGet<const Translation>().data();
            table.rotations = chunk.TryGet<const Rotation>().data();
            table.scales = chunk.TryGet<const Scale>().data();
            table.children = chunk.TryGet<const Buffer<Child>>().data();
            table.first = _rootCount;
            table.count = size_t(chunk.Count());
            _rootTables.push_back(table);
            _rootCount += table.count;
        });
}

void TransformSystem::UpdateRange(Walk& walk, size_t begin, size_t end)
{
    walk.pending.clear();
    walk.parentToWorld.clear();
    if (begin == end)
    {
        return;
    }
    // The table that holds root `begin`: the last one that starts at or before it.
    auto table = std::upper_bound(_rootTables.begin(), _rootTables.end(), begin,
                                  [](size_t root, const RootTable& t) { return root < t.first; });
    --table;
    for (; table != _rootTables.end() && table->first < end; ++table)
    {
        const size_t from = std::max(begin, table->first) - table->first;
        const size_t to = std::min(end, table->first + table->count) - table->first;
        for (size_t i = from; i < to; ++i)
        {
            table->localToWorld[i].Value =
                Compose(At(table->translations, i), At(table->rotations, i), At(table->scales, i));
        }
        if (table->children != nullptr)
        {
            for (size_t i = from; i < to; ++i)
            {
                Defer(walk, table->children[i], table->localToWorld[i].Value);
            }
        }
    }
    UpdateChildren(walk);
}

void TransformSystem::Defer(Walk& walk, const Buffer<Child>& children, const glm::mat4& parentToWorld)
{
    if (children.empty())
    {
        return;
    }
    // The list's elements live apart from the table, one allocation per parent: fetched now, they have
    // arrived by the time the walk comes to them.
    Prefetch(children.data());
    walk.pending.push_back({&children, uint32_t(walk.parentToWorld.size())});
    walk.parentToWorld.push_back(parentToWorld);
}

void TransformSystem::UpdateChildren(Walk& walk)
{
    // Breadth first, in the order the lists were deferred: a parent's world matrix is always written before
    // its children are reached. Each entity sits in exactly one list (its parent's) and roots sit in none,
    // so this walk is a tree walk even when Parent components form a cycle: a cycle is never reached from a
    // root. The values do not depend on the order of the walk, only on each entity's chain of parents, and
    // a chunk reaches only the entities under its own roots.
    EntityManager& entities = Entities();
    for (size_t next = 0; next < walk.pending.size(); ++next)
    {
        const PendingList pending = walk.pending[next];
        const glm::mat4 parentToWorld = walk.parentToWorld[pending.parentToWorld];
        for (const Child& child : *pending.children)
        {
            const EntityManager::Location location = entities.Locate(child.Value);
            if (location.archetype == nullptr)
            {
                continue;
            }
            const Columns& columns = ColumnsOf(walk, *location.archetype);
            const auto row = size_t(location.row);
            const glm::mat4 local =
                Compose(At(columns.translations, row), At(columns.rotations, row), At(columns.scales, row));
            if (columns.localToParent != nullptr)
            {
                columns.localToParent[row].Value = local;
            }
            const glm::mat4 world = Multiply(parentToWorld, local);
            if (columns.localToWorld != nullptr)
            {
                columns.localToWorld[row].Value = world;
            }
            if (columns.children != nullptr)
            {
                Defer(walk, columns.children[row], world);
            }
        }
    }
}

const TransformSystem::Columns& TransformSystem::ColumnsOf(Walk& walk, Archetype& archetype) const
{
    const auto index = size_t(archetype.CreationIndex());
    if (index >= walk.columns.size())
    {
        walk.columns.resize(index + 1);
    }
    Columns& columns = walk.columns[index];
    if (columns.update != _update)
    {
        columns = {static_cast<const Translation*>(archetype.ColumnData(_types.translation)),
                   static_cast<const Rotation*>(archetype.ColumnData(_types.rotation)),
                   static_cast<const Scale*>(archetype.ColumnData(_types.scale)),
                   static_cast<LocalToParent*>(archetype.ColumnData(_types.localToParent)),
                   static_cast<LocalToWorld*>(archetype.ColumnData(_types.localToWorld)),
                   static_cast<const Buffer<Child>*>(archetype.ColumnData(_types.children)),
                   _update};
    }
    return columns;
}

} // namespace Engine
