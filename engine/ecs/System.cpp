/*
 * Decides whether a system updates, testing its run conditions first and then the queries that
 * GetQuery collected; the other accessors forward to the world.
 */
#include "engine/ecs/System.h"

#include "engine/ecs/World.h"

#include <algorithm>
#include <cassert>

namespace Engine
{

System& System::RunIf(RunCondition condition)
{
    assert(condition != nullptr && "a run condition is a function");
    _runConditions.push_back(condition);
    return *this;
}

bool System::ShouldRun() const
{
    for (const RunCondition condition : _runConditions)
    {
        // The first failing condition ends the test, so later ones are not called and must not
        // count on being polled.
        if (!condition())
        {
            return false;
        }
    }
    if (_alwaysUpdate || _queries.empty())
    {
        return true;
    }
    return std::any_of(_queries.begin(), _queries.end(), [](const EntityQuery* query) { return !query->IsEmpty(); });
}

EntityManager& System::Entities() const
{
    return _world->Entities();
}

const WorldTime& System::Time() const
{
    return _world->Time();
}

EntityQuery& System::GetQuery(const QueryDesc& desc)
{
    EntityQuery& query = Entities().CreateQuery(desc);
    // A query object that comes back for a repeated request is listed once, so ShouldRun tests it
    // once.
    if (std::find(_queries.begin(), _queries.end(), &query) == _queries.end())
    {
        _queries.push_back(&query);
    }
    return query;
}

namespace Detail
{

int32_t NextSystemTypeIndex()
{
    static int32_t next = 0;
    // Numbers follow first use (0, 1, 2...), so they can differ between runs and must not be
    // saved.
    return next++;
}

} // namespace Detail

} // namespace Engine
