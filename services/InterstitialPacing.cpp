#include "services/InterstitialPacing.h"

#include "sdk/MediationSdk.h"
#include "sdk/Services.h"
#include "sdk/TamberAdAdapter.h"
#include "simulation/state/SaveFile.h"

bool InterstitialPacing::CanShowInter(const TamberAdAdapter& adapter)
{
    const SaveFile& save = SaveFile::instance();

    // 1. The first timer set and the values that every zone shares.
    int rv = save.rvInterstitialTimer;
    int it = save.interstitialTimer;
    const int sl = save.interstitialStartLevel;
    int st = save.interstitialStartTime;
    const int off = save.interstitialEnabled;

    // 2. The second timer set from its zone on.
    if (save.v2Ads && save.analyticLevel >= save.interstitialStartLevel2)
    {
        rv = save.rvInterstitialTimer2;
        it = save.interstitialTimer2;
    }

    // 3. Zeros that stand for the defaults; a rewarded timer of 0 is no wait at all.
    if (it == 0)
    {
        it = kDefaultInterstitialTimer;
    }
    if (st == 0)
    {
        st = kDefaultInterstitialStartTime;
    }

    // 4. The refusals, in this order, on the game clock: pauses do not count towards any wait.
    const float clock = TamberAdAdapter::GameClock();
    if (off != 0)
    {
        return false;
    }
    if (save.analyticLevel < sl)
    {
        return false;
    }
    if (clock - adapter.lastInterstitialShowTime < static_cast<float>(it))
    {
        return false;
    }
    if (clock <= static_cast<float>(st) && !save.canSeeInter)
    {
        return false;
    }
    if (clock - adapter.lastRvInterstitialShowTime < static_cast<float>(rv))
    {
        return false;
    }

    // 5.
    return Sdk::Services::Mediation().IsInitialized();
}

bool InterstitialPacing::Allowed()
{
    const TamberAdAdapter* adapter = TamberAdAdapter::instance;
    return adapter != nullptr && adapter->CanShowInter();
}

void InterstitialPacing::OnInterstitialHanded()
{
    SaveFile& save = SaveFile::instance();
    if (save.canSeeInter)
    {
        return;
    }
    save.canSeeInter = true;
    save.SaveToDefaultPath();
}

void InterstitialPacing::Install()
{
    TamberAdAdapter::SetCanShowInter(&InterstitialPacing::CanShowInter);
    TamberAdAdapter::SetOnInterstitialHanded(&InterstitialPacing::OnInterstitialHanded);
}
