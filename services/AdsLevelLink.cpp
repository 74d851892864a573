#include "services/AdsLevelLink.h"

namespace
{

// Every answer of the base class: no level.
AdsLevelLink g_noLevel;
AdsLevelLink* g_current = nullptr;

} // namespace

AdsLevelLink& AdsLevelLink::Current()
{
    return g_current != nullptr ? *g_current : g_noLevel;
}

void AdsLevelLink::Connect(AdsLevelLink* link)
{
    g_current = link;
}
