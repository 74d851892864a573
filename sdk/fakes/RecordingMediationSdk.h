#pragma once

#include "sdk/MediationSdk.h"

#include <map>
#include <string>
#include <vector>

namespace Sdk
{

// A mediation SDK for tests. Every command is appended to `calls` in a readable form ("SetUserId(device-1)",
// "ShowAd(Rewarded, Revive)"; the key is kept in `sdkKey`, never in `calls`); queries are not recorded.
// The test decides everything else: when the SDK counts as initialised, the remote values, and how the
// advertisement on screen ends.
class RecordingMediationSdk final : public MediationSdk
{
public:
    std::vector<std::string> calls;
    std::string sdkKey;
    std::string userId;
    bool verbose = false;
    // `Initialize` sets `initialized` when this is true; a test that wants a slow start sets it to false.
    bool initializeAtOnce = true;
    bool initialized = false;
    std::map<std::string, std::string, std::less<>> remoteValues;
    bool bannerShowing = false;

    void SetSdkKey(std::string_view key) override;
    void SetUserId(std::string_view userId) override;
    void SetVerboseLogging(bool verbose) override;
    void Initialize() override;
    bool IsInitialized() const override { return initialized; }
    std::optional<std::string> GetRemoteValue(std::string_view key) const override;

    void LoadAd(AdKind kind) override;
    // Records the request and keeps it on screen until `FinishAd`; a second one while one shows replaces it
    // in `CurrentAd`, and both stay pending in request order.
    void ShowAd(AdKind kind, std::string_view placement, AdFinished onFinished) override;
    std::optional<AdDisplay> CurrentAd() const override;
    // Ends the oldest pending advertisement with this outcome; false when none is pending.
    bool FinishAd(AdOutcome outcome);
    size_t PendingAds() const { return _pending.size(); }

    void ShowBanner() override;
    void HideBanner() override;
    bool IsBannerShowing() const override { return bannerShowing; }

    // Not recorded: it runs every frame.
    void Tick(float /*unscaledDeltaSeconds*/) override {}

private:
    struct Pending
    {
        AdDisplay display;
        AdFinished onFinished;
    };

    std::vector<Pending> _pending;
};

} // namespace Sdk
