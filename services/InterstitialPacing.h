#pragma once

class TamberAdAdapter;

// The game's rules for the ads suite's adapter: the pacing gate that every interstitial passes (the remote
// pacing values kept in the save record) and the mark left by the first interstitial ever handed to the
// ad-mediation SDK. Main thread only.
class InterstitialPacing
{
public:
    InterstitialPacing() = delete;

    // What 0 in the save record's interstitialTimer and interstitialStartTime stands for.
    static constexpr int kDefaultInterstitialTimer = 45;
    static constexpr int kDefaultInterstitialStartTime = 300;

    // Whether an interstitial may be shown now, read afresh from SaveFile::instance() and the adapter's game
    // clock: refused while interstitials are switched off, below the first zone that has them, less than the
    // interstitial timer after the last one, during the start time of a run unless one has been seen before,
    // and less than the rewarded timer after the last rewarded advertisement; otherwise allowed once the
    // ad-mediation SDK reports itself initialised. From the second timer set's zone on (v2Ads) its two timers
    // replace the first ones.
    static bool CanShowInter(const TamberAdAdapter& adapter);
    // The suite's adapter is up and its gate lets an interstitial through now: what the timed interstitial
    // triggers ask before they count towards a request.
    static bool Allowed();

    // An interstitial has been handed to the ad-mediation SDK: the first one ever lifts the start-time wait
    // for good (canSeeInter) and writes the save file at once, whether or not the SDK then displays it.
    static void OnInterstitialHanded();

    // Installs both into the adapter's hooks (the application, once the suite has been reset).
    static void Install();
};
