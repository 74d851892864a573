/*
 * Passes advertisement requests on to the mediation SDK and brings the reward back to whoever
 * asked. The game's hooks live in one static set, apart from the adapter, so they can be installed
 * before Create and outlast Destroy. The adapter is owned by a single static shared pointer; the
 * rewarded callback holds only a weak one, which is how a late outcome notices that its adapter is
 * gone. UpdateBanner has to be called repeatedly, since it polls the banner switch.
 */
#include "sdk/TamberAdAdapter.h"

#include "engine/core/Time.h"
#include "sdk/Services.h"

#include <utility>

namespace
{

struct Hooks
{
    TamberAdAdapter::InterstitialGate canShowInter;
    std::function<int()> bannersEnabled;
    std::function<void()> onInterstitialHanded;
};

Hooks& GameHooks()
{
    static Hooks hooks;
    return hooks;
}

std::shared_ptr<TamberAdAdapter>& Owned()
{
    static std::shared_ptr<TamberAdAdapter> adapter;
    return adapter;
}

std::function<void()> RewardIn(const TamberAdAdapter::AdditionalData* additionalData)
{
    if (additionalData == nullptr)
    {
        return {};
    }
    // A missing "Good" entry gives an empty function, as does a null map; the advertisement is
    // still requested, but there is nothing to call at its end.
    const auto found = additionalData->find("Good");
    return found != additionalData->end() ? found->second : std::function<void()>{};
}

} // namespace

float TamberAdAdapter::GameClock()
{
    return static_cast<float>(Engine::Time::time());
}

bool TamberAdAdapter::CanShowInter() const
{
    const InterstitialGate& gate = GameHooks().canShowInter;
    return gate && gate(*this);
}

void TamberAdAdapter::SetCanShowInter(InterstitialGate gate)
{
    GameHooks().canShowInter = std::move(gate);
}

void TamberAdAdapter::SetBannersEnabled(std::function<int()> bannersEnabled)
{
    GameHooks().bannersEnabled = std::move(bannersEnabled);
}

void TamberAdAdapter::SetOnInterstitialHanded(std::function<void()> onHanded)
{
    GameHooks().onInterstitialHanded = std::move(onHanded);
}

void TamberAdAdapter::LoadAds(Sdk::AdKind kind)
{
    Sdk::MediationSdk& sdk = Sdk::Services::Mediation();
    if (sdk.IsInitialized())
    {
        sdk.LoadAd(kind);
    }
}

void TamberAdAdapter::ShowInterstitial(std::string_view placement, int /*zone*/)
{
    Sdk::MediationSdk& sdk = Sdk::Services::Mediation();
    if (!sdk.IsInitialized() || !CanShowInter())
    {
        return;
    }
    // Stamped after the gate has answered, so the gate still sees the time of the previous
    // interstitial; a refused request leaves it unchanged.
    lastInterstitialShowTime = GameClock();
    sdk.ShowAd(Sdk::AdKind::Interstitial, placement, {});
    if (GameHooks().onInterstitialHanded)
    {
        GameHooks().onInterstitialHanded();
    }
}

// Each request keeps its own reward: the callback runs only when that advertisement grants its reward,
// never for a later or an earlier one, even when requests overlap.
void TamberAdAdapter::ShowRewarded(std::string_view placement, int /*zone*/, const AdditionalData* additionalData)
{
    Sdk::MediationSdk& sdk = Sdk::Services::Mediation();
    if (!sdk.IsInitialized())
    {
        return;
    }
    std::function<void()> reward = RewardIn(additionalData);
    // The callback and the request number are set before ShowAd, so that they already match if the
    // SDK reports an outcome during that call.
    goodCallback = reward;
    const uint64_t request = ++_rewardedRequest;
    lastRvInterstitialShowTime = GameClock();
    std::weak_ptr<TamberAdAdapter> self = Owned();
    sdk.ShowAd(Sdk::AdKind::Rewarded, placement,
               [self, request, reward = std::move(reward)](Sdk::AdOutcome outcome)
               { OnRewardedFinished(self, request, reward, outcome); });
}

void TamberAdAdapter::OnRewardedFinished(const std::weak_ptr<TamberAdAdapter>& adapter, uint64_t request,
                                         const std::function<void()>& reward, Sdk::AdOutcome outcome)
{
    const std::shared_ptr<TamberAdAdapter> alive = adapter.lock();
    if (!alive)
    {
        return;
    }
    // Only the latest request may clear the shared field: if request 1 ends after request 2 was
    // made, 2 differs from 1 and the newer callback stays, while a completed request 1 still gets
    // its own reward below. Clearing comes before the reward because the reward may itself request
    // another advertisement and set the field anew.
    if (alive->_rewardedRequest == request)
    {
        alive->goodCallback = nullptr;
    }
    if (outcome == Sdk::AdOutcome::Completed && reward)
    {
        reward();
    }
}

void TamberAdAdapter::UpdateBanner()
{
    Sdk::MediationSdk& sdk = Sdk::Services::Mediation();
    const std::function<int()>& bannersEnabled = GameHooks().bannersEnabled;
    const bool wanted = sdk.IsInitialized() && bannersEnabled && bannersEnabled() == 0;
    // The SDK is called only on a change, so running this every frame causes no repeated show or
    // hide calls.
    if (wanted == _bannerShown)
    {
        return;
    }
    _bannerShown = wanted;
    if (wanted)
    {
        sdk.ShowBanner();
    }
    else
    {
        sdk.HideBanner();
    }
}

void TamberAdAdapter::Create()
{
    if (Owned())
    {
        return;
    }
    Owned() = std::make_shared<TamberAdAdapter>();
    instance = Owned().get();
}

void TamberAdAdapter::Destroy()
{
    instance = nullptr;
    Owned().reset();
}
