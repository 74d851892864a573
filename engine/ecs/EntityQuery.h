#pragma once

#include "engine/ecs/Archetype.h"
#include "engine/ecs/ArchetypeChunk.h"
#include "engine/ecs/QueryDesc.h"

#include <cstdint>
#include <tuple>
#include <type_traits>
#include <vector>

namespace Engine
{

class EntityManager;

namespace Detail
{

template <class... Ts>
struct TypeList
{
};

// The parameter list of a lambda or function object with one, non-template call operator.
template <class F>
struct CallableTraits : CallableTraits<decltype(&F::operator())>
{
};
template <class C, class R, class... A>
struct CallableTraits<R (C::*)(A...)>
{
    using Parameters = TypeList<A...>;
};
template <class C, class R, class... A>
struct CallableTraits<R (C::*)(A...) const>
{
    using Parameters = TypeList<A...>;
};
template <class C, class R, class... A>
struct CallableTraits<R (C::*)(A...) noexcept>
{
    using Parameters = TypeList<A...>;
};
template <class C, class R, class... A>
struct CallableTraits<R (C::*)(A...) const noexcept>
{
    using Parameters = TypeList<A...>;
};
template <class R, class... A>
struct CallableTraits<R (*)(A...)>
{
    using Parameters = TypeList<A...>;
};

template <class P>
inline constexpr bool kIsEntityParameter = std::is_same_v<std::remove_cvref_t<P>, Entity>;

} // namespace Detail

// A live selection of entities (see QueryDesc), made by `EntityManager::CreateQuery` or
// `System::GetQuery`. It follows the tables as they are created, so it never needs rebuilding.
// Iteration goes table by table in table creation order, then row by row, so it is deterministic.
// Structural changes (create, destroy, add, remove, instantiate, enable) are refused while a query
// iterates: record them in an EntityCommandBuffer instead. Reading and writing components is fine.
class EntityQuery
{
public:
    EntityQuery(const EntityQuery&) = delete;
    EntityQuery& operator=(const EntityQuery&) = delete;

    // Calls `callback` for every matching entity. Its parameters pick what it gets, in any order:
    // `Entity` for the entity, `T&` to write a component, `const T&` to read one. Every component
    // parameter must be required by the query, and a writable one must not be listed as `const T`
    // (both assert). Example: ForEach([](Entity e, Translation& t, const Velocity& v) { ... }).
    template <class F>
    void ForEach(F&& callback)
    {
        using Parameters = typename Detail::CallableTraits<std::remove_cvref_t<F>>::Parameters;
        CheckParameters(Parameters{});
        IterationScope scope(*this);
        for (Archetype* archetype : _archetypes)
        {
            if (archetype->Count() > 0)
            {
                ForEachRow(*archetype, callback, Parameters{});
            }
        }
    }

    // Calls `callback(ArchetypeChunk)` once for every matching table that holds entities.
    template <class F>
    void ForEachChunk(F&& callback)
    {
        IterationScope scope(*this);
        for (Archetype* archetype : _archetypes)
        {
            if (archetype->Count() > 0)
            {
                callback(ArchetypeChunk(*archetype, _desc));
            }
        }
    }

    // A copy of the matching entities in iteration order; it stays valid across structural changes.
    std::vector<Entity> ToEntityArray() const;
    // The number of matching entities (sums the tables, no walk over entities).
    int32_t Count() const;
    bool IsEmpty() const;
    const QueryDesc& Desc() const { return _desc; }

private:
    friend class EntityManager;

    EntityQuery(EntityManager& manager, QueryDesc desc);
    bool Matches(const Archetype& archetype) const;
    // Called by the entity manager for every table, existing and new; keeps the matching ones.
    void OnArchetypeCreated(Archetype& archetype);

    // Marks the manager as iterating for the scope's lifetime, so structural changes assert.
    class IterationScope
    {
    public:
        explicit IterationScope(EntityQuery& query);
        ~IterationScope();
        IterationScope(const IterationScope&) = delete;
        IterationScope& operator=(const IterationScope&) = delete;

    private:
        EntityManager& _manager;
    };

    template <class... Ps>
    void CheckParameters(Detail::TypeList<Ps...>) const
    {
        (CheckParameter<Ps>(), ...);
    }

    template <class P>
    void CheckParameter() const
    {
        if constexpr (!Detail::kIsEntityParameter<P>)
        {
            using Component = std::remove_cvref_t<P>;
            static_assert(std::is_lvalue_reference_v<P>, "ForEach takes components by reference (T& or const T&)");
            static_assert(!std::is_empty_v<Component>, "tags store no data; filter on them with All<> instead");
            constexpr bool kWrites = !std::is_const_v<std::remove_reference_t<P>>;
            CheckComponent(TypeIndexOf<Component>(), kWrites);
        }
    }

    // Asserts that the query requires `type` and, when the callback writes it, that it is writable.
    void CheckComponent(ComponentTypeIndex type, bool writes) const;

    template <class P>
    static auto ColumnPointer(Archetype& archetype)
    {
        if constexpr (Detail::kIsEntityParameter<P>)
        {
            return archetype.Entities();
        }
        else
        {
            using Component = std::remove_cvref_t<P>;
            return static_cast<Component*>(archetype.ColumnData(TypeIndexOf<Component>()));
        }
    }

    template <class F, class... Ps>
    static void ForEachRow(Archetype& archetype, F& callback, Detail::TypeList<Ps...>)
    {
        const int32_t count = archetype.Count();
        auto columns = std::make_tuple(ColumnPointer<Ps>(archetype)...);
        std::apply(
            [&](auto*... column)
            {
                for (int32_t row = 0; row < count; ++row)
                {
                    callback(column[row]...);
                }
            },
            columns);
    }

    EntityManager* _manager;
    QueryDesc _desc;
    std::vector<Archetype*> _archetypes;
};

} // namespace Engine
