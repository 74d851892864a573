#include "services/AdsManager.h"

#include "sdk/SdkConfig.h"
#include "sdk/TamberAds.h"
#include "simulation/state/SaveFile.h"

#include <utility>

void AdsManager::ShowInter(std::string_view placement)
{
    TamberAds::LoadAds(TamberAdType::Interstitial);
    TamberAds::ShowInterstitial(placement, SaveFile::instance().analyticLevel);
}

void AdsManager::ShowRv(std::string_view placement, std::function<void()> onReward)
{
    TamberAds::LoadAds(TamberAdType::Rewarded);
    // The suite takes the reward out of the additional data during the call and keeps it with that one
    // request, so one shared map serves every request.
    static TamberAds::AdditionalData additionalData;
    additionalData.clear();
    additionalData.emplace("Good", std::move(onReward));
    TamberAds::ShowRewarded(placement, SaveFile::instance().analyticLevel, &additionalData);
}

std::string AdsManager::GetAdUnit()
{
    return Sdk::SdkConfig::LoadBuildConfig().adUnitId;
}
