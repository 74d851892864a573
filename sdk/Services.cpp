/*
 * Resolves each use of an outside SDK to an installed object or to a built-in desktop one. The
 * accessors look at the shared `ServiceSet` on every call, so `Install` takes effect from the next
 * call, while a reference fetched earlier still points to the previous object.
 */
#include "sdk/Services.h"

#include "sdk/DesktopAttributionSdk.h"
#include "sdk/DesktopMediationSdk.h"
#include "sdk/DesktopPrimaryAnalyticsService.h"
#include "sdk/DesktopSecondaryAnalyticsService.h"
#include "sdk/DesktopSocialSdk.h"
#include "sdk/DesktopStoreReviewService.h"
#include "sdk/TamberAds.h"

namespace Sdk
{

namespace
{

ServiceSet& InstalledSet()
{
    static ServiceSet installed;
    return installed;
}

// Each desktop type gets its own static object, built on the first call even if an installed
// service is returned. It keeps its state while another service stands in for it.
template <typename Desktop, typename Interface>
Interface& OrDesktop(Interface* installed)
{
    static Desktop desktop;
    return installed != nullptr ? *installed : desktop;
}

} // namespace

MediationSdk& Services::Mediation()
{
    return OrDesktop<DesktopMediationSdk>(InstalledSet().mediation);
}

PrimaryAnalyticsService& Services::PrimaryAnalytics()
{
    return OrDesktop<DesktopPrimaryAnalyticsService>(InstalledSet().primaryAnalytics);
}

SecondaryAnalyticsService& Services::SecondaryAnalytics()
{
    return OrDesktop<DesktopSecondaryAnalyticsService>(InstalledSet().secondaryAnalytics);
}

AttributionSdk& Services::Attribution()
{
    return OrDesktop<DesktopAttributionSdk>(InstalledSet().attribution);
}

SocialSdk& Services::Social()
{
    return OrDesktop<DesktopSocialSdk>(InstalledSet().social);
}

StoreReviewService& Services::StoreReview()
{
    return OrDesktop<DesktopStoreReviewService>(InstalledSet().storeReview);
}

void Services::Install(const ServiceSet& services)
{
    // Replaces the whole set: a member left null goes back to the desktop object and does not keep
    // its earlier pointer.
    InstalledSet() = services;
}

ServiceSet Services::Installed()
{
    return InstalledSet();
}

void Services::Tick(float unscaledDeltaSeconds)
{
    Mediation().Tick(unscaledDeltaSeconds);
    Social().Tick(unscaledDeltaSeconds);
    StoreReview().Tick(unscaledDeltaSeconds);
    // Runs last, so the banner decision sees the mediation SDK as this frame's step left it.
    TamberAds::Tick();
}

} // namespace Sdk
