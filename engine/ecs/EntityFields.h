#pragma once

#include "engine/ecs/Entity.h"

#include <utility>

namespace Engine
{

// How a component names the Entity fields it holds, so that instantiating a template can point them at
// the new copies and command-buffer playback can replace deferred entities with real ones.
//
// Either give the type a member
//     template <class F> void VisitEntities(F&& f) { f(target); f(owner); }
// or, for a type you cannot change, specialise
//     template <> struct EntityFields<Foo> { template <class F> static void Visit(Foo& v, F&& f) { f(v.a); } };
// The visitor takes each field as `Entity&` and may rewrite it. A type that declares nothing is copied
// as it is: its Entity fields keep pointing at the originals.
template <class T>
struct EntityFields
{
};

namespace Detail
{

// Stands in for a real visitor when detecting the declarations above.
struct EntityFieldProbe
{
    void operator()(Entity&) const {}
};

} // namespace Detail

template <class T>
concept HasEntityVisitMember = requires(T& value)
{
    value.VisitEntities(Detail::EntityFieldProbe{});
};

template <class T>
concept HasEntityFieldsTrait = requires(T& value)
{
    EntityFields<T>::Visit(value, Detail::EntityFieldProbe{});
};

template <class T>
concept DeclaresEntityFields = HasEntityVisitMember<T> || HasEntityFieldsTrait<T>;

// Calls `visitor(Entity&)` for every Entity field that `value` declares.
template <DeclaresEntityFields T, class F>
void VisitEntityFields(T& value, F&& visitor)
{
    if constexpr (HasEntityVisitMember<T>)
    {
        value.VisitEntities(std::forward<F>(visitor));
    }
    else
    {
        EntityFields<T>::Visit(value, std::forward<F>(visitor));
    }
}

// A mapping from old entities to new ones, applied to every declared Entity field of a component.
// Entities the mapping does not know are returned unchanged.
class EntityRemap
{
public:
    virtual Entity Map(Entity entity) const = 0;

protected:
    ~EntityRemap() = default;
};

} // namespace Engine
