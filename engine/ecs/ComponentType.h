#pragma once

#include "engine/ecs/Buffer.h"
#include "engine/ecs/EntityFields.h"
#include "engine/ecs/TypeName.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <string_view>
#include <type_traits>

namespace Engine
{

// The small integer that names a component type inside the entity manager. Assigned on first use of
// the type, so the numbers depend on the order of first use; nothing may be saved with them.
using ComponentTypeIndex = int32_t;

// Type-erased operations on one C++ type: the tables store components as raw bytes and move, copy and
// destroy them through these, so any plain C++ type (std::string, std::vector, weak handles) can be a
// component.
struct TypeOps
{
    std::string_view name;
    size_t size = 0;
    size_t alignment = 1;
    // Empty types are tags: they mark an entity and store nothing.
    bool isEmpty = false;
    // Trivially copyable types are moved with memcpy and never destroyed.
    bool isTrivial = false;
    void (*defaultConstruct)(void* destination) = nullptr;
    // nullptr for move-only types, which cannot be instantiated from a template.
    void (*copyConstruct)(void* destination, const void* source) = nullptr;
    void (*moveConstruct)(void* destination, void* source) = nullptr;
    void (*destroy)(void* value) = nullptr;
    // nullptr for types that declare no Entity fields.
    void (*remapEntities)(void* value, const EntityRemap& remap) = nullptr;
    // Buffer<T> only: moves one T into the buffer's end.
    void (*appendToBuffer)(void* buffer, void* element) = nullptr;
};

template <class T>
constexpr TypeOps MakeTypeOps()
{
    static_assert(!std::is_reference_v<T> && !std::is_const_v<T>, "a component type is a plain value type");
    static_assert(std::is_move_constructible_v<T> && std::is_destructible_v<T>,
                  "a component type must be move-constructible and destructible");
    TypeOps ops;
    ops.name = TypeName<T>();
    ops.size = sizeof(T);
    ops.alignment = alignof(T);
    ops.isEmpty = std::is_empty_v<T>;
    ops.isTrivial = std::is_trivially_copyable_v<T>;
    if constexpr (std::is_default_constructible_v<T>)
    {
        ops.defaultConstruct = [](void* destination) { ::new (destination) T(); };
    }
    if constexpr (std::is_copy_constructible_v<T>)
    {
        ops.copyConstruct = [](void* destination, const void* source)
        { ::new (destination) T(*static_cast<const T*>(source)); };
    }
    ops.moveConstruct = [](void* destination, void* source)
    { ::new (destination) T(std::move(*static_cast<T*>(source))); };
    ops.destroy = [](void* value) { static_cast<T*>(value)->~T(); };
    if constexpr (DeclaresEntityFields<T>)
    {
        ops.remapEntities = [](void* value, const EntityRemap& remap)
        { VisitEntityFields(*static_cast<T*>(value), [&remap](Entity& field) { field = remap.Map(field); }); };
    }
    if constexpr (BufferType<T>)
    {
        using Element = typename T::ElementType;
        ops.appendToBuffer = [](void* buffer, void* element)
        { static_cast<T*>(buffer)->push_back(std::move(*static_cast<Element*>(element))); };
    }
    return ops;
}

// One TypeOps object per type for the whole program.
template <class T>
inline constexpr TypeOps kTypeOps = MakeTypeOps<T>();

// The process-wide list of component types. The table has a fixed size, so reading it never races with
// a registration.
class ComponentRegistry
{
public:
    static constexpr int32_t kMaxTypes = 1024;

    // Gives `ops` the next index. Asserts when more than kMaxTypes types are used.
    static ComponentTypeIndex Register(const TypeOps& ops);
    // The operations of a registered type; the index must come from TypeIndexOf.
    static const TypeOps& Get(ComponentTypeIndex index);
    static int32_t Count();
};

// The component index of T (cv-qualifiers ignored), registering T on first use.
template <class T>
ComponentTypeIndex TypeIndexOf()
{
    using Plain = std::remove_cv_t<T>;
    if constexpr (!std::is_same_v<Plain, T>)
    {
        return TypeIndexOf<Plain>();
    }
    else
    {
        static const ComponentTypeIndex kIndex = ComponentRegistry::Register(kTypeOps<T>);
        return kIndex;
    }
}

} // namespace Engine
