#pragma once

#include "sdk/MediationSdk.h"
#include "sdk/TamberAdAdapter.h"

#include <optional>
#include <string_view>

using TamberAdType = Sdk::AdKind;

// The ads facade of the publisher's suite: load and show advertisements by placement name. Requests go to
// the adapter (TamberAdAdapter::instance); before the suite has created it they are dropped. Main thread only.
class TamberAds
{
public:
    using AdditionalData = TamberAdAdapter::AdditionalData;

    // Creates the adapter; later calls keep the one there is. The suite does this when the game reports
    // that it has started (TamberAnalytics::GameStarted).
    static void Initialize();

    // Preloads advertisements of a kind.
    static void LoadAds(TamberAdType type);
    // An interstitial for a placement in a zone (the 1-based zone number), through the pacing gate.
    static void ShowInterstitial(std::string_view placement, int zone);
    // A rewarded advertisement; the callback under "Good" in the additional data runs once when this
    // advertisement grants its reward, never when it is closed early or fails.
    static void ShowRewarded(std::string_view placement, int zone, const AdditionalData* additionalData);

    // The full-screen advertisement on screen, for an overlay: its kind, placement and remaining seconds.
    static bool IsShowing() { return CurrentAd().has_value(); }
    static std::optional<Sdk::AdDisplay> CurrentAd();
    static bool IsBannerShowing();

    // Per frame, after the SDKs (Sdk::Services::Tick): keeps the banner in step with the game's switch.
    static void Tick();

    // Destroys the adapter and clears the game's hooks (tests start from a fresh suite).
    static void Reset();
};
