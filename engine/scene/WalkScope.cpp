/*
 * Counts a closing scope out and flushes the deferred work at depth zero.
 */
#include "engine/scene/WalkScope.h"

namespace Engine::Detail
{

WalkScope::~WalkScope()
{
    if (--_depth == 0)
    {
        FlushDeferred();
    }
}

} // namespace Engine::Detail
