/*
 * Keeps one table's component values in raw byte columns and grows, compacts and frees them
 * through each type's TypeOps. The constructor fixes which type maps to which column, but no
 * column memory exists until the first row is pushed. Grow and RemoveRow both move values through
 * Relocate, which leaves the source bytes raw, ready to be freed or built on again.
 */
#include "engine/ecs/Archetype.h"

#include "engine/ecs/Buffer.h"
#include "engine/ecs/Markers.h"
#include "engine/ecs/Transforms.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace Engine
{

namespace
{

constexpr int32_t kMinimumCapacity = 16;

std::byte* Allocate(const TypeOps& ops, int32_t capacity)
{
    return static_cast<std::byte*>(::operator new(ops.size* size_t(capacity), std::align_val_t(ops.alignment)));
}

void Free(const TypeOps& ops, std::byte* data)
{
    if (data != nullptr)
    {
        ::operator delete(data, std::align_val_t(ops.alignment));
    }
}

// Moves `count` values from `source` to `destination` and ends the sources' lifetime.
void Relocate(const TypeOps& ops, std::byte* destination, std::byte* source, int32_t count)
{
    if (ops.isTrivial)
    {
        std::memcpy(destination, source, ops.size * size_t(count));
        return;
    }
    // Each source is destroyed right after its move, so the two ranges must not overlap.
    for (int32_t i = 0; i < count; ++i)
    {
        ops.moveConstruct(destination + size_t(i) * ops.size, source + size_t(i) * ops.size);
        ops.destroy(source + size_t(i) * ops.size);
    }
}

} // namespace

Archetype::Archetype(std::vector<ComponentTypeIndex> types, int32_t creationIndex)
    : _types(std::move(types)), _creationIndex(creationIndex)
{
    assert(std::is_sorted(_types.begin(), _types.end()) && "Archetype: types must be sorted");
    // Types {2, 5} give a lookup of 6 slots, with 0, 1, 3 and 4 left at kAbsent; an empty set
    // gives -1 and so no slots.
    const ComponentTypeIndex largest = _types.empty() ? -1 : _types.back();
    _slotByType.assign(size_t(largest + 1), kAbsent);
    for (ComponentTypeIndex type : _types)
    {
        const TypeOps& ops = ComponentRegistry::Get(type);
        if (ops.isEmpty)
        {
            _slotByType[size_t(type)] = kTag;
            continue;
        }
        _slotByType[size_t(type)] = int32_t(_columns.size());
        _columns.push_back({type, &ops, nullptr});
    }
    _isPrefab = Has(TypeIndexOf<Prefab>());
    _holdsParent = Has(TypeIndexOf<Parent>());
    _holdsChildren = Has(TypeIndexOf<Buffer<Child>>());
    _isDisabled = Has(TypeIndexOf<Disabled>());
}

Archetype::~Archetype()
{
    for (Column& column : _columns)
    {
        if (!column.ops->isTrivial)
        {
            // Every row below _count must hold constructed values by now, since each one is
            // destroyed here.
            for (int32_t row = 0; row < _count; ++row)
            {
                column.ops->destroy(column.data + size_t(row) * column.ops->size);
            }
        }
        Free(*column.ops, column.data);
    }
}

int32_t Archetype::PushRowUninitialised(Entity entity)
{
    if (_count == _capacity)
    {
        Grow();
    }
    _entities.push_back(entity);
    return _count++;
}

Entity Archetype::RemoveRow(int32_t row)
{
    assert(row >= 0 && row < _count && "Archetype::RemoveRow: row out of range");
    const int32_t last = _count - 1;
    for (Column& column : _columns)
    {
        const TypeOps& ops = *column.ops;
        std::byte* hole = column.data + size_t(row) * ops.size;
        // The old value has to end first, because Relocate constructs into the hole as raw memory.
        if (!ops.isTrivial)
        {
            ops.destroy(hole);
        }
        if (row != last)
        {
            Relocate(ops, hole, column.data + size_t(last) * ops.size, 1);
        }
    }
    // With entities A, B, C, removing row 0 leaves C, B and returns C, whose recorded row the
    // caller must change from 2 to 0.
    _entities[size_t(row)] = _entities[size_t(last)];
    _entities.pop_back();
    _count = last;
    return row != last ? _entities[size_t(row)] : Entity::Null;
}

void Archetype::Grow()
{
    // Capacity runs 0, 16, 32, 64.
    const int32_t capacity = std::max(kMinimumCapacity, _capacity * 2);
    for (Column& column : _columns)
    {
        std::byte* data = Allocate(*column.ops, capacity);
        // A column has no data before the first growth, so there is nothing to move or free.
        if (column.data != nullptr)
        {
            Relocate(*column.ops, data, column.data, _count);
            Free(*column.ops, column.data);
        }
        column.data = data;
    }
    _entities.reserve(size_t(capacity));
    _capacity = capacity;
}

} // namespace Engine
