/*
 * A static front for the game's advertisement calls. Requests go through the adapter, while
 * questions about what is on screen go straight to the mediation service. Without an adapter,
 * before `Initialize` or after `Reset`, requests and `Tick` do nothing.
 */
#include "sdk/TamberAds.h"

#include "sdk/Services.h"

void TamberAds::Initialize()
{
    TamberAdAdapter::Create();
}

void TamberAds::LoadAds(TamberAdType type)
{
    if (TamberAdAdapter::instance != nullptr)
    {
        TamberAdAdapter::instance->LoadAds(type);
    }
}

void TamberAds::ShowInterstitial(std::string_view placement, int zone)
{
    if (TamberAdAdapter::instance != nullptr)
    {
        TamberAdAdapter::instance->ShowInterstitial(placement, zone);
    }
}

void TamberAds::ShowRewarded(std::string_view placement, int zone, const AdditionalData* additionalData)
{
    if (TamberAdAdapter::instance != nullptr)
    {
        TamberAdAdapter::instance->ShowRewarded(placement, zone, additionalData);
    }
}

std::optional<Sdk::AdDisplay> TamberAds::CurrentAd()
{
    return Sdk::Services::Mediation().CurrentAd();
}

bool TamberAds::IsBannerShowing()
{
    return Sdk::Services::Mediation().IsBannerShowing();
}

void TamberAds::Tick()
{
    // `Services::Tick` calls this whether or not the suite has been initialised, hence the test.
    if (TamberAdAdapter::instance != nullptr)
    {
        TamberAdAdapter::instance->UpdateBanner();
    }
}

void TamberAds::Reset()
{
    TamberAdAdapter::Destroy();
    // The hooks live outside the adapter, so destroying it leaves them set; the next adapter would
    // otherwise inherit them.
    TamberAdAdapter::SetCanShowInter({});
    TamberAdAdapter::SetBannersEnabled({});
    TamberAdAdapter::SetOnInterstitialHanded({});
}
