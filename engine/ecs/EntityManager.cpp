/*
 * Keeps entity slots and moves component rows between archetype tables. An entity index picks a
 * slot in _records, and the slot holds the table and row where its components lie, so each step
 * that moves a row must also update the slots of the entities it displaced. Add and Remove find
 * the table for the new type set, then go through MoveToArchetype; creating and copying push a raw
 * row and construct its columns in place. Changes to Parent and child lists are collected in
 * _hierarchyChanges along the way, until TakeHierarchyChanges empties it. Tables and queries learn
 * of each other whichever is made first.
 */
#include "engine/ecs/EntityManager.h"

#include "engine/core/Log.h"

#include <limits>

namespace Engine
{

namespace
{

// Handles to one slot differ only in version, so the number must change whenever the slot is
// freed. The largest int32_t goes back to 1, since adding to it would overflow.
int32_t NextVersion(int32_t version)
{
    // Version 0 is never handed out, so Entity::Null never exists.
    return version == std::numeric_limits<int32_t>::max() ? 1 : version + 1;
}

// Points Entity fields at the copies made by one Instantiate; entities outside the group stay as they are.
class CopyRemap final : public EntityRemap
{
public:
    explicit CopyRemap(std::vector<std::pair<Entity, Entity>> originalToCopy) : _pairs(std::move(originalToCopy))
    {
        // Pairs order by their first half, the original, which is what the binary search in Map
        // relies on.
        std::sort(_pairs.begin(), _pairs.end());
    }

    Entity Map(Entity entity) const override
    {
        // The search stops at the first original not less than the entity, which may be another
        // one or the end. With originals at indices 4 and 7, looking up 4 gives its copy, while an
        // entity that is not listed fails the equality test and comes back unchanged.
        const auto at =
            std::lower_bound(_pairs.begin(), _pairs.end(), entity,
                             [](const std::pair<Entity, Entity>& pair, Entity e) { return pair.first < e; });
        return at != _pairs.end() && at->first == entity ? at->second : entity;
    }

private:
    std::vector<std::pair<Entity, Entity>> _pairs;
};

} // namespace

EntityManager::EntityManager()
{
    // The table for entities without components exists from the start, so Create() needs no map
    // lookup. The pointer stays good when _archetypes grows, because the vector holds unique_ptrs
    // and not the tables themselves.
    _emptyArchetype = &GetOrCreateArchetype({});
}

EntityManager::~EntityManager() = default;

// ---- Entities ----

Entity EntityManager::Create()
{
    return CreateWithTypes({});
}

Entity EntityManager::CreateWithTypes(std::vector<ComponentTypeIndex> types)
{
    CheckStructuralChange("Create");
    // The sorted, duplicate-free list is the identity of a table: types 5, 2, 5 become 2, 5 and
    // reach the same table as 2, 5.
    std::sort(types.begin(), types.end());
    types.erase(std::unique(types.begin(), types.end()), types.end());
    Archetype& archetype = types.empty() ? *_emptyArchetype : GetOrCreateArchetype(std::move(types));

    const Entity entity = AllocateEntity();
    // The row is raw memory until the loop below has constructed each column.
    const int32_t row = archetype.PushRowUninitialised(entity);
    if (archetype.HoldsParent())
    {
        _hierarchyChanges.children.push_back(entity);
    }
    for (int32_t column = 0; column < archetype.ColumnCount(); ++column)
    {
        const TypeOps& ops = archetype.ColumnOps(column);
        assert(ops.defaultConstruct != nullptr && "EntityManager::Create: component is not default-constructible");
        ops.defaultConstruct(archetype.At(column, row));
    }
    // Looked up only now because AllocateEntity may grow _records and move its elements. Until the
    // archetype is set, Find treats the entity as nonexistent.
    EntityRecord& record = _records[size_t(entity.index)];
    record.archetype = &archetype;
    record.row = row;
    return entity;
}

Entity EntityManager::AllocateEntity()
{
    ++_liveCount;
    if (!_freeIndices.empty())
    {
        // The most recently freed slot is reused first. DestroyOne has already raised its version,
        // so slot 3 freed at version 1 comes back as index 3, version 2, and old handles do not
        // match it.
        const int32_t index = _freeIndices.back();
        _freeIndices.pop_back();
        return {index, _records[size_t(index)].version};
    }
    assert(_records.size() < size_t(std::numeric_limits<int32_t>::max()) && "EntityManager: out of entity slots");
    _records.push_back({});
    return {int32_t(_records.size() - 1), _records.back().version};
}

bool EntityManager::Destroy(Entity entity)
{
    CheckStructuralChange("Destroy");
    if (!Exists(entity))
    {
        return false;
    }
    if (const auto* group = TryGet<Buffer<LinkedEntityGroup>>(entity))
    {
        // Copied first: the buffer is destroyed with the root.
        std::vector<Entity> members;
        members.reserve(group->size());
        for (const LinkedEntityGroup& member : *group)
        {
            members.push_back(member.Value);
        }
        for (Entity member : members)
        {
            // The root may be listed in its own group and is left for last. A member listed twice,
            // or already gone, fails Exists the second time. Members go through DestroyOne, so a
            // group that a member itself owns is not followed.
            if (member != entity && Exists(member))
            {
                DestroyOne(member);
            }
        }
    }
    DestroyOne(entity);
    return true;
}

void EntityManager::Destroy(EntityQuery& query)
{
    // Works on an array of entities, not on the live tables, which change with each removal. One
    // that already went as part of an earlier entity's group is ignored by Destroy.
    for (Entity entity : query.ToEntityArray())
    {
        Destroy(entity);
    }
}

void EntityManager::DestroyOne(Entity entity)
{
    EntityRecord& record = _records[size_t(entity.index)];
    // Must come before RemoveRow, as the links are read from the row's own components.
    NoteLinksLeaving(*record.archetype, record.row, true, true);
    const Entity moved = record.archetype->RemoveRow(record.row);
    if (moved != Entity::Null)
    {
        // RemoveRow returns the entity that now fills the vacated row, or Null when none was
        // moved. Without this update that entity's slot would still point at its former row.
        _records[size_t(moved.index)].row = record.row;
    }
    record.archetype = nullptr;
    record.version = NextVersion(record.version);
    _freeIndices.push_back(entity.index);
    // Names are keyed by index alone, so one left behind would pass to the next entity that reuses
    // the slot.
    _names.erase(entity.index);
    --_liveCount;
}

Entity EntityManager::Instantiate(Entity source)
{
    CheckStructuralChange("Instantiate");
    if (!Exists(source))
    {
        Log::Error(Format("EntityManager::Instantiate: the template {0} does not exist; nothing was created",
                          {ToString(source)}));
        return Entity::Null;
    }

    // 1. The members to copy: the root first, then the rest of its linked group in group order.
    std::vector<Entity> members{source};
    if (const auto* group = TryGet<Buffer<LinkedEntityGroup>>(source))
    {
        for (const LinkedEntityGroup& member : *group)
        {
            // Dead members are dropped and repeated ones copied once, including a root that lists
            // itself. The search is linear, so the cost grows with the square of the group size.
            if (Exists(member.Value) && std::find(members.begin(), members.end(), member.Value) == members.end())
            {
                members.push_back(member.Value);
            }
        }
    }

    // 2. Copy each member with all its components except the Prefab marker.
    std::vector<std::pair<Entity, Entity>> originalToCopy;
    originalToCopy.reserve(members.size());
    for (Entity member : members)
    {
        originalToCopy.emplace_back(member, CopyEntity(member));
    }

    // 3. Point the copies' references to members at the matching copies.
    const Entity root = originalToCopy.front().second;
    // Remapping waits until all members are copied, because an early member may refer to a later
    // one. The remap sorts its own list, so originalToCopy keeps the root in front.
    const CopyRemap remap(originalToCopy);
    for (const auto& [original, copy] : originalToCopy)
    {
        const EntityRecord& record = _records[size_t(copy.index)];
        for (int32_t column = 0; column < record.archetype->ColumnCount(); ++column)
        {
            const TypeOps& ops = record.archetype->ColumnOps(column);
            if (ops.remapEntities != nullptr)
            {
                ops.remapEntities(record.archetype->At(column, record.row), remap);
            }
        }
    }
    return root;
}

Entity EntityManager::CopyEntity(Entity source)
{
    const Entity copy = AllocateEntity();
    Archetype& from = *_records[size_t(source.index)].archetype;
    // Only the marker can differ between the two tables, so each column of the target also has a
    // column in the source.
    Archetype& to = from.IsPrefab() ? WithoutType(from, TypeIndexOf<Prefab>()) : from;
    // The row is pushed before the source is read: when both are the same table, growing it moves the data.
    const int32_t row = to.PushRowUninitialised(copy);
    if (to.HoldsParent())
    {
        _hierarchyChanges.children.push_back(copy); // its Parent is remapped after the copy; read it later
    }
    const int32_t sourceRow = _records[size_t(source.index)].row;
    for (int32_t column = 0; column < to.ColumnCount(); ++column)
    {
        const TypeOps& ops = to.ColumnOps(column);
        const void* value = from.At(from.ColumnIndex(to.ColumnType(column)), sourceRow);
        assert(ops.copyConstruct != nullptr && "EntityManager::Instantiate: a component of the template is move-only");
        ops.copyConstruct(to.At(column, row), value);
    }
    EntityRecord& record = _records[size_t(copy.index)];
    record.archetype = &to;
    record.row = row;
    if (const auto name = _names.find(source.index); name != _names.end())
    {
        // Inserting may rehash the map, but references to its elements survive that, so the source
        // name can be read while the copy's entry is added.
        _names[copy.index] = name->second;
    }
    return copy;
}

void EntityManager::SetEnabled(Entity entity, bool enabled)
{
    // A real change moves the entity to another table and so invalidates component references.
    // Asking for the state it already has does nothing.
    assert(Exists(entity) && "EntityManager::SetEnabled: the entity does not exist");
    if (enabled)
    {
        Remove<Disabled>(entity);
        return;
    }
    if (!Has<Disabled>(entity))
    {
        Add<Disabled>(entity);
    }
}

void EntityManager::SetName(Entity entity, std::string name)
{
    assert(Exists(entity) && "EntityManager::SetName: the entity does not exist");
    _names[entity.index] = std::move(name);
}

std::string_view EntityManager::GetName(Entity entity) const
{
    // A stale handle must be turned away here: the map knows only the index and would give the
    // name of the slot's new owner. The returned view points into the stored string, so it ends
    // with a rename or the entity's destruction.
    if (!Exists(entity))
    {
        return {};
    }
    const auto name = _names.find(entity.index);
    return name != _names.end() ? std::string_view(name->second) : std::string_view();
}

std::string EntityManager::Describe(Entity entity) const
{
    const std::string_view name = GetName(entity);
    return name.empty() ? ToString(entity) : ToString(entity) + " \"" + std::string(name) + "\"";
}

// ---- Components ----

void EntityManager::AddRaw(Entity entity, ComponentTypeIndex type, void* moveFrom)
{
    CheckStructuralChange("Add");
    EntityRecord* record = Find(entity);
    assert(record != nullptr && "EntityManager::Add: the entity does not exist");
    const TypeOps& ops = ComponentRegistry::Get(type);
    if (record->archetype->Has(type))
    {
        // A tag has no value to replace, so adding it again leaves everything as it was.
        if (!ops.isEmpty)
        {
            SetRaw(entity, type, moveFrom);
        }
        return;
    }
    Archetype& target = WithType(*record->archetype, type);
    const int32_t row = MoveToArchetype(entity, target);
    if (ops.isEmpty)
    {
        return;
    }
    // After the move this one column is still raw memory, so the value is constructed there and
    // not assigned.
    void* destination = target.At(target.ColumnIndex(type), row);
    if (moveFrom != nullptr)
    {
        ops.moveConstruct(destination, moveFrom);
    }
    else
    {
        assert(ops.defaultConstruct != nullptr && "EntityManager::Add: component is not default-constructible");
        ops.defaultConstruct(destination);
    }
}

void EntityManager::NoteParentSet(Entity entity)
{
    // The old parent has to be read before the caller overwrites it. An entity without a Parent is
    // only queued as a child.
    if (const Parent* old = TryGet<Parent>(entity))
    {
        _hierarchyChanges.formerParents.push_back(old->Value);
    }
    _hierarchyChanges.children.push_back(entity);
}

void EntityManager::NoteLinksLeaving(Archetype& archetype, int32_t row, bool parent, bool children)
{
    // The link values are copied out while the row is intact. Nothing filters them, so the lists
    // may repeat an entity or name one that is destroyed later.
    if (parent && archetype.HoldsParent())
    {
        const auto* link = static_cast<const Parent*>(archetype.At(archetype.ColumnIndex(TypeIndexOf<Parent>()), row));
        _hierarchyChanges.formerParents.push_back(link->Value);
    }
    if (children && archetype.HoldsChildren())
    {
        const auto* list =
            static_cast<const Buffer<Child>*>(archetype.At(archetype.ColumnIndex(TypeIndexOf<Buffer<Child>>()), row));
        for (const Child& child : *list)
        {
            _hierarchyChanges.children.push_back(child.Value);
        }
    }
}

bool EntityManager::SetRaw(Entity entity, ComponentTypeIndex type, void* moveFrom)
{
    // There is no structural check, because the entity keeps its table and row; only the value
    // changes.
    void* value = TryGetRaw(entity, type);
    if (value == nullptr)
    {
        return false;
    }
    // Adding a Parent again, or setting one from a command buffer, re-parents as Set does.
    if (type == TypeIndexOf<Parent>())
    {
        NoteParentSet(entity);
    }
    const TypeOps& ops = ComponentRegistry::Get(type);
    // Replacing by destroy and construct needs no assignment operator from the type. A Parent was
    // noted above because its old value ends here.
    ops.destroy(value);
    if (moveFrom != nullptr)
    {
        ops.moveConstruct(value, moveFrom);
    }
    else
    {
        ops.defaultConstruct(value);
    }
    return true;
}

bool EntityManager::RemoveRaw(Entity entity, ComponentTypeIndex type)
{
    CheckStructuralChange("Remove");
    EntityRecord* record = Find(entity);
    assert(record != nullptr && "EntityManager::Remove: the entity does not exist");
    if (!record->archetype->Has(type))
    {
        return false;
    }
    // The removed component has no column in the target, so MoveToArchetype destroys it along with
    // the old row.
    MoveToArchetype(entity, WithoutType(*record->archetype, type));
    return true;
}

int32_t EntityManager::MoveToArchetype(Entity entity, Archetype& target)
{
    // The target must differ from the current table; AddRaw and RemoveRaw ensure this by first
    // checking whether the type is present. No slot is allocated here, so this reference stays
    // valid throughout.
    EntityRecord& record = _records[size_t(entity.index)];
    Archetype& source = *record.archetype;
    const int32_t sourceRow = record.row;
    const int32_t row = target.PushRowUninitialised(entity);
    // Moving between tables keeps the links: only gaining or losing a Parent or a child list changes them.
    NoteLinksLeaving(source, sourceRow, source.HoldsParent() && !target.HoldsParent(),
                     source.HoldsChildren() && !target.HoldsChildren());
    if (target.HoldsParent() && !source.HoldsParent())
    {
        _hierarchyChanges.children.push_back(entity);
    }
    for (int32_t column = 0; column < target.ColumnCount(); ++column)
    {
        const int32_t sourceColumn = source.ColumnIndex(target.ColumnType(column));
        // A negative index means the source lacks this type: it is the one being added, and its
        // cell stays raw for AddRaw to construct.
        if (sourceColumn >= 0)
        {
            target.ColumnOps(column).moveConstruct(target.At(column, row), source.At(sourceColumn, sourceRow));
        }
    }
    // Destroys the moved-from values and whatever the target does not keep.
    const Entity moved = source.RemoveRow(sourceRow);
    if (moved != Entity::Null)
    {
        // If the entity leaves row 1 and another is moved into its place, that other entity's slot
        // must now say row 1.
        _records[size_t(moved.index)].row = sourceRow;
    }
    record.archetype = &target;
    record.row = row;
    return row;
}

// ---- Tables ----

Archetype& EntityManager::GetOrCreateArchetype(std::vector<ComponentTypeIndex> types)
{
    // Lists are compared element by element, so callers must pass them sorted and without
    // duplicates; otherwise one set could end up with two tables.
    if (const auto found = _archetypeByTypes.find(types); found != _archetypeByTypes.end())
    {
        return *found->second;
    }
    auto archetype = std::make_unique<Archetype>(types, int32_t(_archetypes.size()));
    Archetype& created = *archetype;
    _archetypes.push_back(std::move(archetype));
    _archetypeByTypes.emplace(std::move(types), &created);
    // Existing queries are offered the new table here, or they would miss entities stored in it.
    // CreateQuery covers the opposite case.
    for (const auto& query : _queries)
    {
        query->OnArchetypeCreated(created);
    }
    return created;
}

Archetype& EntityManager::WithType(Archetype& from, ComponentTypeIndex type)
{
    // Edges remember the neighbouring table in both directions, so repeating an add or remove
    // skips building a type list and searching the map.
    if (const auto edge = from._withEdges.find(type); edge != from._withEdges.end())
    {
        return *edge->second;
    }
    std::vector<ComponentTypeIndex> types(from.Types().begin(), from.Types().end());
    // Inserting at the lower bound keeps the order: 5 added to 2, 7 gives 2, 5, 7. The type must
    // not be present yet, or it would be listed twice.
    types.insert(std::lower_bound(types.begin(), types.end(), type), type);
    Archetype& to = GetOrCreateArchetype(std::move(types));
    from._withEdges[type] = &to;
    to._withoutEdges[type] = &from;
    return to;
}

Archetype& EntityManager::WithoutType(Archetype& from, ComponentTypeIndex type)
{
    if (const auto edge = from._withoutEdges.find(type); edge != from._withoutEdges.end())
    {
        return *edge->second;
    }
    std::vector<ComponentTypeIndex> types(from.Types().begin(), from.Types().end());
    // Erasing keeps the rest sorted. The type must be present, otherwise the lookup would return
    // the same table and link it to itself.
    std::erase(types, type);
    Archetype& to = GetOrCreateArchetype(std::move(types));
    from._withoutEdges[type] = &to;
    to._withEdges[type] = &from;
    return to;
}

// ---- Queries ----

EntityQuery& EntityManager::CreateQuery(const QueryDesc& desc)
{
    for (const auto& query : _queries)
    {
        // Equal descriptions share one query, found by a linear search, so callers do best to keep
        // the reference.
        if (query->Desc() == desc)
        {
            return *query;
        }
    }
    _queries.push_back(std::unique_ptr<EntityQuery>(new EntityQuery(*this, desc)));
    EntityQuery& query = *_queries.back();
    // Tables made before the query are replayed to it; later ones arrive through
    // GetOrCreateArchetype.
    for (const auto& archetype : _archetypes)
    {
        query.OnArchetypeCreated(*archetype);
    }
    return query;
}

void EntityManager::CheckStructuralChange(const char* operation) const
{
    if (_iterationDepth == 0)
    {
        return;
    }
    Log::Error(Format("EntityManager::{0} while a query iterates: record structural changes in an "
                      "EntityCommandBuffer instead",
                      {operation}));
    assert(false && "structural change while a query iterates");
}

} // namespace Engine
