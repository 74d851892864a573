#pragma once

#include "sdk/Services.h"
#include "sdk/fakes/RecordingAttributionSdk.h"
#include "sdk/fakes/RecordingMediationSdk.h"
#include "sdk/fakes/RecordingPrimaryAnalyticsService.h"
#include "sdk/fakes/RecordingSecondaryAnalyticsService.h"
#include "sdk/fakes/RecordingSocialSdk.h"
#include "sdk/fakes/RecordingStoreReviewService.h"

namespace Sdk
{

// Every outside SDK replaced by its recording fake for as long as this lives: a test makes one and reads
// the calls off its members. It also starts and ends with a fresh suite (no ad adapter, no hooks, no event
// listeners), so one test's subscriptions and rewards cannot reach the next.
class RecordingServices
{
public:
    RecordingMediationSdk mediation;
    RecordingPrimaryAnalyticsService primaryAnalytics;
    RecordingSecondaryAnalyticsService secondaryAnalytics;
    RecordingAttributionSdk attribution;
    RecordingSocialSdk social;
    RecordingStoreReviewService storeReview;

    RecordingServices();
    ~RecordingServices();

    // The fakes as a set to install (Sdk::Services::Install, ApplicationOptions::sdk).
    ServiceSet Set()
    {
        return {&mediation, &primaryAnalytics, &secondaryAnalytics, &attribution, &social, &storeReview};
    }

    RecordingServices(const RecordingServices&) = delete;
    RecordingServices& operator=(const RecordingServices&) = delete;

private:
    ServiceSet _previous;
};

} // namespace Sdk
