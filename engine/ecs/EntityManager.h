#pragma once

#include "engine/ecs/Archetype.h"
#include "engine/ecs/Buffer.h"
#include "engine/ecs/ComponentType.h"
#include "engine/ecs/Entity.h"
#include "engine/ecs/EntityQuery.h"
#include "engine/ecs/Markers.h"
#include "engine/ecs/QueryDesc.h"
#include "engine/ecs/Transforms.h"

#include <algorithm>
#include <cassert>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine
{

// Owns every entity of a world and its components, stored by archetype: entities with the same set of
// component types share one table with one contiguous array per component. Adding or removing a
// component moves the entity to the table of its new set; an entity's (table, row) is kept in a slot
// array, so reaching a component by entity is O(1).
//
// Rules for callers:
// - References and pointers to components are valid until the next structural change (create,
//   destroy, add, remove, instantiate, enable) of an entity in the same table. Re-fetch after one.
// - Structural changes are refused (logged and asserted) while a query iterates; systems record them in
//   an EntityCommandBuffer.
// - Add, Set, Remove, Get on an entity that does not exist assert: check Exists or use TryGet first.
// - A Parent is changed through Add, Set or Remove (or a command buffer), never written through a
//   reference: the transform hierarchy re-links only the changes the manager saw (TakeHierarchyChanges).
class EntityManager
{
public:
    // The entities whose transform links may have changed since the last take: children that were
    // created, copied, given a Parent or a new one, or whose parent was destroyed or lost its child list;
    // and the former parents of children that were destroyed, unparented or re-parented. The
    // TransformSystem takes them every update, to bring only those child lists up to date.
    struct HierarchyChanges
    {
        std::vector<Entity> children;
        std::vector<Entity> formerParents;
    };
    HierarchyChanges TakeHierarchyChanges() { return std::exchange(_hierarchyChanges, {}); }

    EntityManager();
    ~EntityManager();
    EntityManager(const EntityManager&) = delete;
    EntityManager& operator=(const EntityManager&) = delete;

    // ---- Entities ----

    // Creates an entity with no components.
    Entity Create();

    // Creates an entity with default-constructed components Ts (tags and Buffer<T> allowed).
    template <class... Ts>
    Entity Create()
    {
        return CreateWithTypes({TypeIndexOf<Ts>()...});
    }

    // Destroys the entity, and every member of its LinkedEntityGroup when it has one. Its handle and
    // every copy of it stop existing. A handle that no longer exists is ignored and false returned.
    bool Destroy(Entity entity);

    // Destroys every entity the query matches at the time of the call (linked groups included).
    void Destroy(EntityQuery& query);

    // Whether the handle names a live entity; false for stale, null and deferred handles.
    bool Exists(Entity entity) const { return Find(entity) != nullptr; }

    // The number of live entities, templates and hidden ones included.
    int32_t Count() const { return _liveCount; }

    // Copies a template: every member of its LinkedEntityGroup (or just the entity when it has none),
    // each with all its components except the Prefab marker. Entity fields of the copies that point at a
    // member of the group are pointed at the matching copy; fields pointing elsewhere are left alone.
    // Returns the copy of `source`, or Entity::Null (with a logged error) when `source` does not exist.
    Entity Instantiate(Entity source);

    // Shows (removes Disabled) or hides (adds Disabled) this one entity; linked members and children
    // are not touched. Asserts that the entity exists.
    void SetEnabled(Entity entity, bool enabled);
    // False for hidden entities and for entities that do not exist.
    bool IsEnabled(Entity entity) const { return Exists(entity) && !Has<Disabled>(entity); }

    // A name for debugging and log lines; kept until the entity is destroyed, copied by Instantiate.
    void SetName(Entity entity, std::string name);
    // The entity's name, empty when it has none or does not exist.
    std::string_view GetName(Entity entity) const;
    // "index:version" plus the name in quotes when there is one: the form log lines use.
    std::string Describe(Entity entity) const;

    // ---- Components ----

    // Adds a T holding `value`; when the entity already has a T, its value is replaced instead.
    template <class T>
    void Add(Entity entity, T value = T{})
    {
        AddRaw(entity, TypeIndexOf<T>(), std::is_empty_v<T> ? nullptr : &value);
    }

    // Replaces the value of the entity's T. Asserts that the entity has one.
    template <class T>
    void Set(Entity entity, T value)
    {
        if constexpr (std::is_same_v<T, Parent>)
        {
            NoteParentSet(entity);
        }
        Get<T>(entity) = std::move(value);
    }

    // Removes the entity's T. Returns false (and changes nothing) when it has none.
    template <class T>
    bool Remove(Entity entity)
    {
        return RemoveRaw(entity, TypeIndexOf<T>());
    }

    // The entity's T. Asserts that the entity exists and has one.
    template <class T>
    T& Get(Entity entity)
    {
        T* value = TryGet<T>(entity);
        assert(value != nullptr && "EntityManager::Get: the entity does not exist or has no such component");
        return *value;
    }
    template <class T>
    const T& Get(Entity entity) const
    {
        return const_cast<EntityManager*>(this)->Get<T>(entity);
    }

    // The entity's T, or nullptr when the entity does not exist or has none.
    template <class T>
    T* TryGet(Entity entity)
    {
        static_assert(!std::is_empty_v<T>, "tags store no data; use Has<T>()");
        return static_cast<T*>(TryGetRaw(entity, TypeIndexOf<T>()));
    }
    template <class T>
    const T* TryGet(Entity entity) const
    {
        return const_cast<EntityManager*>(this)->TryGet<T>(entity);
    }

    // Where a live entity's components are stored: its table and row. For walks that reach many
    // components of one entity (the transform hierarchy), so the entity is looked up once. The table is
    // nullptr when the entity does not exist; both are valid until the next structural change.
    struct Location
    {
        Archetype* archetype = nullptr;
        int32_t row = 0;
    };
    Location Locate(Entity entity)
    {
        const EntityRecord* record = Find(entity);
        return record != nullptr ? Location{record->archetype, record->row} : Location{};
    }

    // Whether the entity exists and has a T (tags included).
    template <class T>
    bool Has(Entity entity) const
    {
        const EntityRecord* record = Find(entity);
        return record != nullptr && record->archetype->Has(TypeIndexOf<T>());
    }

    // Adds an empty Buffer<T> and returns it; an existing buffer is emptied and returned.
    template <class T>
    Buffer<T>& AddBuffer(Entity entity)
    {
        Add<Buffer<T>>(entity);
        return Get<Buffer<T>>(entity);
    }

    // The entity's Buffer<T>. Asserts that it has one.
    template <class T>
    Buffer<T>& GetBuffer(Entity entity)
    {
        return Get<Buffer<T>>(entity);
    }

    // ---- Queries ----

    // The query for `desc`, made on first request and shared by every later request with an equal desc.
    // The manager owns it; it lives as long as the manager.
    EntityQuery& CreateQuery(const QueryDesc& desc);

    // Shorthand for CreateQuery(QueryDesc().All<Ts...>()).
    template <class... Ts>
    EntityQuery& CreateQuery()
    {
        return CreateQuery(QueryDesc().All<Ts...>());
    }

    // Whether a query is iterating right now (structural changes are refused meanwhile).
    bool IsIterating() const { return _iterationDepth > 0; }

private:
    friend class EntityQuery;
    friend class EntityCommandBuffer;

    struct EntityRecord
    {
        Archetype* archetype = nullptr;
        int32_t row = 0;
        int32_t version = 1;
    };

    const EntityRecord* Find(Entity entity) const
    {
        if (entity.index < 0 || size_t(entity.index) >= _records.size())
        {
            return nullptr;
        }
        const EntityRecord& record = _records[size_t(entity.index)];
        return record.version == entity.version && record.archetype != nullptr ? &record : nullptr;
    }
    EntityRecord* Find(Entity entity)
    {
        return const_cast<EntityRecord*>(static_cast<const EntityManager*>(this)->Find(entity));
    }

    void* TryGetRaw(Entity entity, ComponentTypeIndex type)
    {
        const EntityRecord* record = Find(entity);
        if (record == nullptr)
        {
            return nullptr;
        }
        const int32_t column = record->archetype->ColumnIndex(type);
        return column >= 0 ? record->archetype->At(column, record->row) : nullptr;
    }

    // Type-erased forms of the component operations (command-buffer playback uses them).
    // `moveFrom` is left moved-from; nullptr default-constructs.
    void AddRaw(Entity entity, ComponentTypeIndex type, void* moveFrom);
    // Replaces the value; false when the entity has no such component.
    bool SetRaw(Entity entity, ComponentTypeIndex type, void* moveFrom);
    bool RemoveRaw(Entity entity, ComponentTypeIndex type);

    Entity CreateWithTypes(std::vector<ComponentTypeIndex> types);
    // Takes a free slot (or a new one) and returns its entity; the caller places it in a table.
    Entity AllocateEntity();
    void DestroyOne(Entity entity);
    // Moves the entity's shared components to `target` and returns its new row; components only
    // `target` has are left for the caller to construct.
    int32_t MoveToArchetype(Entity entity, Archetype& target);
    Entity CopyEntity(Entity source);

    Archetype& GetOrCreateArchetype(std::vector<ComponentTypeIndex> types);
    Archetype& WithType(Archetype& from, ComponentTypeIndex type);
    Archetype& WithoutType(Archetype& from, ComponentTypeIndex type);

    // Logs and asserts when a query is iterating.
    void CheckStructuralChange(const char* operation) const;
    // Before the entity's Parent is replaced.
    void NoteParentSet(Entity entity);
    // The links an entity in `archetype` at `row` takes part in, as it leaves: its parent loses a child,
    // its children lose their parent (each only when `parent` / `children` asks for it).
    void NoteLinksLeaving(Archetype& archetype, int32_t row, bool parent, bool children);

    std::vector<EntityRecord> _records;
    std::vector<int32_t> _freeIndices;
    std::unordered_map<int32_t, std::string> _names;
    std::vector<std::unique_ptr<Archetype>> _archetypes;
    std::map<std::vector<ComponentTypeIndex>, Archetype*> _archetypeByTypes;
    std::vector<std::unique_ptr<EntityQuery>> _queries;
    Archetype* _emptyArchetype = nullptr;
    int32_t _liveCount = 0;
    int32_t _iterationDepth = 0;
    HierarchyChanges _hierarchyChanges;
};

} // namespace Engine
