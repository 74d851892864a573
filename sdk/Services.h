#pragma once

namespace Sdk
{

class MediationSdk;
class PrimaryAnalyticsService;
class SecondaryAnalyticsService;
class AttributionSdk;
class SocialSdk;
class StoreReviewService;

// One pointer per outside SDK; a null member means "the desktop stand-in".
struct ServiceSet
{
    MediationSdk* mediation = nullptr;
    PrimaryAnalyticsService* primaryAnalytics = nullptr;
    SecondaryAnalyticsService* secondaryAnalytics = nullptr;
    AttributionSdk* attribution = nullptr;
    SocialSdk* social = nullptr;
    StoreReviewService* storeReview = nullptr;
};

// The one place through which the game and the suite reach the outside SDKs. By default they are the
// desktop stand-ins; tests install fakes (see RecordingServices). Main thread only.
class Services
{
public:
    static MediationSdk& Mediation();
    static PrimaryAnalyticsService& PrimaryAnalytics();
    static SecondaryAnalyticsService& SecondaryAnalytics();
    static AttributionSdk& Attribution();
    static SocialSdk& Social();
    static StoreReviewService& StoreReview();

    // Routes every later call to these services. The caller keeps them alive until `UseDesktop` or the next
    // `Install`.
    static void Install(const ServiceSet& services);
    static void UseDesktop() { Install({}); }
    static ServiceSet Installed();

    // Advances the SDKs by one frame of real time, then the ads suite (banner). The frame loop calls it once
    // per frame; this is where advertisements end and reward callbacks run.
    static void Tick(float unscaledDeltaSeconds);
};

} // namespace Sdk
