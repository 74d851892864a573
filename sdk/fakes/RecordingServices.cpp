/*
 * Installs the fakes on construction and puts the earlier services back on destruction.
 */
#include "sdk/fakes/RecordingServices.h"

#include "sdk/TamberAds.h"
#include "sdk/TamberAnalytics.h"

namespace Sdk
{

namespace
{

void FreshSuite()
{
    TamberAds::Reset();
    TamberAnalytics::Reset();
}

} // namespace

RecordingServices::RecordingServices() : _previous(Services::Installed())
{
    FreshSuite();
    Services::Install(Set());
}

RecordingServices::~RecordingServices()
{
    FreshSuite();
    // Runs before the fakes, as members, are destroyed, so no installed pointer dangles.
    Services::Install(_previous);
}

} // namespace Sdk
