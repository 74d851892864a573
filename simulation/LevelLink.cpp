#include "simulation/LevelLink.h"

namespace SharedECS
{

namespace
{

// Every answer of the base class: no level.
LevelLink g_noLevel;
LevelLink* g_current = nullptr;

} // namespace

LevelLink& LevelLink::Current()
{
    return g_current != nullptr ? *g_current : g_noLevel;
}

void LevelLink::Connect(LevelLink* link)
{
    g_current = link;
}

} // namespace SharedECS
