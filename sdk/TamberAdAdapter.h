#pragma once

#include "sdk/MediationSdk.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

// The ads suite's advertisement adapter: it takes the facade's requests (TamberAds), applies the game's
// pacing gate to interstitials, remembers when the last advertisements were handed to the ad-mediation SDK
// and drives that SDK. The game plugs in through three hooks: the pacing gate, the source of the banner
// switch and the notice that an interstitial was handed over.
class TamberAdAdapter
{
public:
    // A request's additional data: the reward callback sits under "Good".
    using AdditionalData = std::map<std::string, std::function<void()>, std::less<>>;
    using InterstitialGate = std::function<bool(const TamberAdAdapter&)>;

    // The adapter, none until the suite has created it (TamberAds::Initialize).
    static inline TamberAdAdapter* instance = nullptr;

    // The reward callback of the latest rewarded request that has not ended yet.
    std::function<void()> goodCallback;
    // Game-clock seconds (scaled time since start-up) at which the last interstitial and the last rewarded
    // advertisement were handed to the ad-mediation SDK; 0 at start.
    float lastInterstitialShowTime = 0.0f;
    float lastRvInterstitialShowTime = 0.0f;

    // The pacing gate: the game's answer, false while the game has set none.
    bool CanShowInter() const;

    // The clock of the show times: game seconds since start-up (scaled time, so it stands still while the
    // game is paused), as a float.
    static float GameClock();

    // The game's pacing gate, asked for every interstitial request.
    static void SetCanShowInter(InterstitialGate gate);
    // The game's banner switch: the banner shows only while it gives 0 (none set: no banner).
    static void SetBannersEnabled(std::function<int()> bannersEnabled);
    // Called each time an interstitial has been handed to the ad-mediation SDK, whether or not the SDK then
    // displays it; the game marks that an interstitial has been seen and saves, the first time.
    static void SetOnInterstitialHanded(std::function<void()> onHanded);

    // Requests from the facade. Every request made before the ad-mediation SDK reports that it is
    // initialised is dropped, and so is an interstitial the gate refuses; the caller is not told.
    void LoadAds(Sdk::AdKind kind);
    void ShowInterstitial(std::string_view placement, int zone);
    void ShowRewarded(std::string_view placement, int zone, const AdditionalData* additionalData);

    // Shows or hides the banner to follow the banner switch.
    void UpdateBanner();

    // Creates the adapter and points `instance` at it; destroying it drops every pending reward (tests).
    static void Create();
    static void Destroy();

private:
    static void OnRewardedFinished(const std::weak_ptr<TamberAdAdapter>& adapter, uint64_t request,
                                   const std::function<void()>& reward, Sdk::AdOutcome outcome);

    // The rewarded request whose callback `goodCallback` holds.
    uint64_t _rewardedRequest = 0;
    bool _bannerShown = false;
};
