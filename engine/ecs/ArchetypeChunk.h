#pragma once

#include "engine/ecs/Archetype.h"
#include "engine/ecs/QueryDesc.h"

#include <cassert>
#include <span>
#include <type_traits>

namespace Engine
{

// One table seen through a query, for loops over whole arrays that the compiler can vectorise:
//     query.ForEachChunk([&](ArchetypeChunk chunk) {
//         std::span<Translation> t = chunk.Get<Translation>();
//         std::span<const Velocity> v = chunk.Get<const Velocity>();
//         for (size_t i = 0; i < t.size(); ++i) t[i].Value += v[i].Value * dt;
//     });
// Spans stay valid for the callback only.
class ArchetypeChunk
{
public:
    ArchetypeChunk(Archetype& archetype, const QueryDesc& desc) : _archetype(&archetype), _desc(&desc) {}

    int32_t Count() const { return _archetype->Count(); }
    std::span<const Entity> Entities() const { return {_archetype->Entities(), size_t(Count())}; }

    // The array of a component the query requires. Ask for `const T` to read; asking for a writable T
    // that the query lists as read-only, or for a type the query does not require, asserts.
    template <class T>
    std::span<T> Get() const
    {
        const ComponentTypeIndex type = TypeIndexOf<T>();
        assert(_desc->Requires(type) && "ArchetypeChunk::Get: the query does not require this component");
        return TryGet<T>();
    }

    // The array of an optional component, empty when this table does not have it.
    template <class T>
    std::span<T> TryGet() const
    {
        static_assert(!std::is_empty_v<T>, "tags store no data; use Has<T>()");
        const ComponentTypeIndex type = TypeIndexOf<T>();
        assert((std::is_const_v<T> || !_desc->IsReadOnly(type)) &&
               "ArchetypeChunk: the query lists this component as read-only");
        T* data = static_cast<T*>(_archetype->ColumnData(type));
        return data != nullptr ? std::span<T>(data, size_t(Count())) : std::span<T>();
    }

    // Whether this table's entities have T (tags included).
    template <class T>
    bool Has() const
    {
        return _archetype->Has(TypeIndexOf<T>());
    }

private:
    Archetype* _archetype;
    const QueryDesc* _desc;
};

} // namespace Engine
