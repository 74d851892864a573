/*
 * Decides which archetypes a query covers and answers entity counts and lists from that selection.
 * An archetype is tested once, when it is passed to OnArchetypeCreated, and a match is kept as a
 * pointer. Count, IsEmpty and ToEntityArray then walk those pointers and read the current row
 * counts, so entities added later show up without a new match.
 */
#include "engine/ecs/EntityQuery.h"

#include "engine/core/Log.h"
#include "engine/ecs/EntityManager.h"

#include <algorithm>

namespace Engine
{

EntityQuery::EntityQuery(EntityManager& manager, QueryDesc desc) : _manager(&manager), _desc(std::move(desc)) {}

bool EntityQuery::Matches(const Archetype& archetype) const
{
    const auto has = [&](ComponentTypeIndex type) { return archetype.Has(type); };
    // An empty All list passes, since all_of over nothing is true; such a query takes every
    // archetype that None and the marker tests below leave in.
    if (!std::all_of(_desc.AllTypes().begin(), _desc.AllTypes().end(), has) ||
        std::any_of(_desc.NoneTypes().begin(), _desc.NoneTypes().end(), has))
    {
        return false;
    }
    if (archetype.IsPrefab() && !_desc.IncludesPrefab() && !_desc.Requires(TypeIndexOf<Prefab>()))
    {
        return false;
    }
    // Both markers need their own opt-in: an archetype that is prefab and disabled passes the test
    // above with IncludePrefab() but still fails here without IncludeDisabled().
    return !archetype.IsDisabled() || _desc.IncludesDisabled() || _desc.Requires(TypeIndexOf<Disabled>());
}

void EntityQuery::OnArchetypeCreated(Archetype& archetype)
{
    if (Matches(archetype))
    {
        _archetypes.push_back(&archetype);
    }
}

std::vector<Entity> EntityQuery::ToEntityArray() const
{
    std::vector<Entity> entities;
    entities.reserve(size_t(Count()));
    for (const Archetype* archetype : _archetypes)
    {
        entities.insert(entities.end(), archetype->Entities(), archetype->Entities() + archetype->Count());
    }
    return entities;
}

int32_t EntityQuery::Count() const
{
    int32_t count = 0;
    for (const Archetype* archetype : _archetypes)
    {
        count += archetype->Count();
    }
    return count;
}

bool EntityQuery::IsEmpty() const
{
    // Stops at the first table with a row, which is cheaper than comparing Count() with 0.
    return std::none_of(_archetypes.begin(), _archetypes.end(), [](const Archetype* a) { return a->Count() > 0; });
}

// ForEach runs this once per component parameter before the first row, so the cost doesn't grow
// with the entity count.
void EntityQuery::CheckComponent(ComponentTypeIndex type, bool writes) const
{
    if (!_desc.Requires(type))
    {
        Log::Error(Format("EntityQuery::ForEach: the callback takes {0}, which the query does not require",
                          {ComponentRegistry::Get(type).name}));
        assert(false && "ForEach: a callback parameter is not required by the query");
    }
    if (writes && _desc.IsReadOnly(type))
    {
        Log::Error(Format("EntityQuery::ForEach: the callback writes {0}, which the query reads only (const {0})",
                          {ComponentRegistry::Get(type).name}));
        assert(false && "ForEach: a callback writes a read-only component");
    }
}

EntityQuery::IterationScope::IterationScope(EntityQuery& query) : _manager(*query._manager)
{
    // A depth rather than a flag, so nested loops work: 0, 1, 2, back to 1 when the inner one
    // ends, and the outer loop still counts as iterating.
    ++_manager._iterationDepth;
}

EntityQuery::IterationScope::~IterationScope()
{
    --_manager._iterationDepth;
}

} // namespace Engine
