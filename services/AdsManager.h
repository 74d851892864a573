#pragma once

#include <functional>
#include <string>
#include <string_view>

// The one entry through which the game requests advertisements by placement name. Main thread only.
class AdsManager
{
public:
    AdsManager() = delete;

    // Preloads interstitials, then asks the suite to show one for `placement` in the current zone
    // (SaveFile::analyticLevel). The suite's pacing gate decides whether it is shown; the caller is not told.
    static void ShowInter(std::string_view placement);

    // Preloads rewarded advertisements, then asks the suite to show one for `placement` in the current zone.
    // `onReward` runs once, when that advertisement grants its reward; never when it is closed early, fails
    // or is dropped (the SDK not started yet). A later request does not cancel an earlier one's reward.
    static void ShowRv(std::string_view placement, std::function<void()> onReward);

    // The app's advertisement unit from the build's configuration (16 lower-case hexadecimal digits); empty
    // when the configuration has none.
    static std::string GetAdUnit();
};
