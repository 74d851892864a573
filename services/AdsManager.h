#pragma once

#include <string_view>

// The one entry through which the game requests advertisements by placement name. Main thread only.
class AdsManager
{
public:
    AdsManager() = delete;

    // Preloads interstitials, then asks the suite to show one for `placement` in the current zone
    // (SaveFile::analyticLevel). The suite's pacing gate decides whether it is shown; the caller is not told.
    static void ShowInter(std::string_view placement);
};
