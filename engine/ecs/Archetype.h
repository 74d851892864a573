#pragma once

#include "engine/ecs/ComponentType.h"
#include "engine/ecs/Entity.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace Engine
{

// The table of every entity that has exactly one set of component types: one contiguous array per
// non-empty component type plus the array of entities, all indexed by row. Tags are part of the type
// set but store nothing. Rows are kept dense: removing a row moves the last row into the hole.
//
// The entity manager owns the tables and keeps each entity's (table, row) up to date; nothing else
// adds or removes rows.
class Archetype
{
public:
    // `types` must be sorted and free of duplicates. `creationIndex` orders tables for iteration.
    Archetype(std::vector<ComponentTypeIndex> types, int32_t creationIndex);
    ~Archetype();
    Archetype(const Archetype&) = delete;
    Archetype& operator=(const Archetype&) = delete;

    std::span<const ComponentTypeIndex> Types() const { return _types; }
    int32_t CreationIndex() const { return _creationIndex; }
    int32_t Count() const { return _count; }
    const Entity* Entities() const { return _entities.data(); }

    // Whether the type set contains `type` (tags included).
    bool Has(ComponentTypeIndex type) const { return Slot(type) != kAbsent; }
    // The column of a non-empty type, or -1 when the table has no storage for it.
    int32_t ColumnIndex(ComponentTypeIndex type) const
    {
        const int32_t slot = Slot(type);
        return slot >= 0 ? slot : -1;
    }
    int32_t ColumnCount() const { return int32_t(_columns.size()); }
    ComponentTypeIndex ColumnType(int32_t column) const { return _columns[size_t(column)].type; }
    const TypeOps& ColumnOps(int32_t column) const { return *_columns[size_t(column)].ops; }

    // The first element of a column, or nullptr when the table has no storage for `type`.
    void* ColumnData(ComponentTypeIndex type)
    {
        const int32_t column = ColumnIndex(type);
        return column >= 0 ? _columns[size_t(column)].data : nullptr;
    }
    // The value in `column` at `row`.
    void* At(int32_t column, int32_t row)
    {
        const Column& c = _columns[size_t(column)];
        return c.data + size_t(row) * c.ops->size;
    }

    // Appends a row for `entity` and returns it. Every column's value at that row is left
    // uninitialised: the caller must construct each one before anything else touches the table.
    int32_t PushRowUninitialised(Entity entity);
    // Destroys every value at `row` and moves the last row into it. Returns the entity that now sits at
    // `row`, or Entity::Null when `row` was the last one.
    Entity RemoveRow(int32_t row);

    // Whether its entities take part in transform hierarchies: as children (a Parent), as parents (a
    // Buffer<Child>).
    bool HoldsParent() const { return _holdsParent; }
    bool HoldsChildren() const { return _holdsChildren; }
    bool IsPrefab() const { return _isPrefab; }
    bool IsDisabled() const { return _isDisabled; }

private:
    friend class EntityManager;

    static constexpr int32_t kAbsent = -1;
    static constexpr int32_t kTag = -2;

    struct Column
    {
        ComponentTypeIndex type = 0;
        const TypeOps* ops = nullptr;
        std::byte* data = nullptr;
    };

    int32_t Slot(ComponentTypeIndex type) const
    {
        return size_t(type) < _slotByType.size() ? _slotByType[size_t(type)] : kAbsent;
    }
    void Grow();

    std::vector<ComponentTypeIndex> _types;
    // Indexed by component type: the column, kTag for a tag, kAbsent otherwise. O(1) lookups.
    std::vector<int32_t> _slotByType;
    std::vector<Column> _columns;
    std::vector<Entity> _entities;
    int32_t _count = 0;
    int32_t _capacity = 0;
    int32_t _creationIndex = 0;
    bool _holdsParent = false;
    bool _holdsChildren = false;
    bool _isPrefab = false;
    bool _isDisabled = false;
    // Neighbours in the table graph (this set plus or minus one type), cached by the entity manager so
    // that a structural change does not look tables up by their whole type set.
    std::unordered_map<ComponentTypeIndex, Archetype*> _withEdges;
    std::unordered_map<ComponentTypeIndex, Archetype*> _withoutEdges;
};

} // namespace Engine
