/*
 * Pairs every show request with a preload, using the zone saved at that moment.
 */
#include "services/AdsManager.h"

#include "sdk/TamberAds.h"
#include "simulation/state/SaveFile.h"

void AdsManager::ShowInter(std::string_view placement)
{
    TamberAds::LoadAds(TamberAdType::Interstitial);
    TamberAds::ShowInterstitial(placement, SaveFile::instance().analyticLevel);
}
