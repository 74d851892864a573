#pragma once

#include "sdk/MediationSdk.h"
#include "sdk/RemoteConfigFile.h"

namespace Sdk
{

// The ad-mediation SDK on the desktop. Start-up takes a short while of real time; the remote values come from
// the data folder's remote_config.json, read when initialisation starts. An advertisement is a few seconds
// of real time during which `CurrentAd` describes it; a rewarded one that runs to its end completes, one
// closed early does not. Time moves only through `Tick`, so tests and the frame loop decide it.
class DesktopMediationSdk final : public MediationSdk
{
public:
    static constexpr float kStartUpSeconds = 0.5f;
    static constexpr float kAdSeconds = 2.0f;

    void SetSdkKey(std::string_view key) override;
    void SetUserId(std::string_view userId) override;
    void SetVerboseLogging(bool verbose) override;
    void Initialize() override;
    bool IsInitialized() const override { return _initialized; }

    std::optional<std::string> GetRemoteValue(std::string_view key) const override;

    void LoadAd(AdKind kind) override;
    void ShowAd(AdKind kind, std::string_view placement, AdFinished onFinished) override;
    std::optional<AdDisplay> CurrentAd() const override;
    // The player closes the advertisement on screen before its end (the overlay's close button).
    void CloseAd();

    void ShowBanner() override;
    void HideBanner() override;
    bool IsBannerShowing() const override { return _bannerShowing; }

    void Tick(float unscaledDeltaSeconds) override;

private:
    struct ShowingAd
    {
        AdDisplay display;
        AdFinished onFinished;
    };

    void Verbose(std::string_view message) const;
    void Finish(AdOutcome outcome);

    // Only whether a key was given is kept: the key itself stays out of memory dumps and messages.
    bool _hasSdkKey = false;
    bool _verbose = false;
    bool _starting = false;
    bool _initialized = false;
    float _startUpElapsed = 0.0f;
    std::string _userId;
    RemoteValues _remoteValues;
    std::optional<ShowingAd> _showing;
    bool _bannerShowing = false;
};

} // namespace Sdk
