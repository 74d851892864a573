#pragma once

#include "engine/scene/Ref.h"
#include "sdk/MediationSdk.h"
#include "sdk/RemoteConfigFile.h"

namespace Sdk
{

class DesktopAdPanel;

// The ad-mediation SDK on the desktop. Start-up takes a short while of real time; the remote values come from
// the data folder's remote_config.json, and the stand-in's own settings from its ad_stand_in.json, both read
// when initialisation starts. An advertisement is a few seconds of real time during which `CurrentAd`
// describes it and a full-screen panel (DesktopAdPanel) shows it over the game; a rewarded one that runs to
// its end completes, one closed early (the panel's close button) does not. Time moves only through `Tick`, so
// tests and the frame loop decide it: headless, an advertisement ends after the same frames of real time.
class DesktopMediationSdk final : public MediationSdk
{
public:
    static constexpr float kStartUpSeconds = 0.5f;
    static constexpr float kAdSeconds = 5.0f;

    DesktopMediationSdk() = default;
    // Takes its panel with it.
    ~DesktopMediationSdk() override;
    DesktopMediationSdk(const DesktopMediationSdk&) = delete;
    DesktopMediationSdk& operator=(const DesktopMediationSdk&) = delete;

    void SetSdkKey(std::string_view key) override;
    void SetUserId(std::string_view userId) override;
    void SetVerboseLogging(bool verbose) override;
    void Initialize() override;
    bool IsInitialized() const override { return _initialized; }

    std::optional<std::string> GetRemoteValue(std::string_view key) const override;

    void LoadAd(AdKind kind) override;
    void ShowAd(AdKind kind, std::string_view placement, AdFinished onFinished) override;
    std::optional<AdDisplay> CurrentAd() const override;
    // The player closes the advertisement on screen before its end (the panel's close button).
    void CloseAd();
    // Every later request fails at once, never displayed. Initialize sets it from ad_stand_in.json.
    void SetFailRequests(bool fail) { _failRequests = fail; }
    bool failRequests() const { return _failRequests; }
    // The panel that shows the advertisements; nullptr before the first one.
    DesktopAdPanel* panel() const { return _panel.Get(); }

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
    // Makes the panel the first time, then has it show the advertisement on screen (or nothing).
    void ShowPanel();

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
    bool _failRequests = false;
    Engine::Ref<DesktopAdPanel> _panel;
};

} // namespace Sdk
