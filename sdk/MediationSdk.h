#pragma once

#include "engine/core/EnumNames.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Sdk
{

enum class AdKind
{
    Interstitial,
    Rewarded,
};

// How a full-screen advertisement ended. Only a rewarded advertisement that ran to its end grants a reward.
enum class AdOutcome
{
    Completed,
    Closed, // closed by the player before its end
    Failed, // never displayed (not initialised, another one showing, nothing to show)
};

// The full-screen advertisement on screen, for an overlay to draw.
struct AdDisplay
{
    AdKind kind = AdKind::Interstitial;
    std::string placement;
    float remainingSeconds = 0.0f;
};

// The ad-mediation SDK: started once with a key, a user identifier and a verbose switch; reports when it has
// finished starting; delivers remote string values; displays interstitial, rewarded and banner advertisements.
// Commands are called on the main thread; results come back through callbacks on the main thread.
class MediationSdk
{
public:
    using AdFinished = std::function<void(AdOutcome)>;

    virtual ~MediationSdk() = default;

    virtual void SetSdkKey(std::string_view key) = 0;
    virtual void SetUserId(std::string_view userId) = 0;
    virtual void SetVerboseLogging(bool verbose) = 0;
    // Starts initialisation; `IsInitialized` turns true some time later. No completion callback.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;

    // The remote value of a key as delivered (numbers as their text), none when the key has none or the
    // SDK has not started.
    virtual std::optional<std::string> GetRemoteValue(std::string_view key) const = 0;

    // Preloads advertisements of a kind.
    virtual void LoadAd(AdKind kind) = 0;
    // Displays a full-screen advertisement for a placement; `onFinished` runs once when it ends or fails
    // (possibly before this returns, when it cannot be shown at all).
    virtual void ShowAd(AdKind kind, std::string_view placement, AdFinished onFinished) = 0;
    virtual std::optional<AdDisplay> CurrentAd() const = 0;

    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual bool IsBannerShowing() const = 0;

    // Advances the SDK by one frame of real time.
    virtual void Tick(float unscaledDeltaSeconds) = 0;
};

} // namespace Sdk

template <>
struct Engine::EnumNames<Sdk::AdKind>
{
    static constexpr std::array<std::string_view, 2> kNames{"Interstitial", "Rewarded"};
};

template <>
struct Engine::EnumNames<Sdk::AdOutcome>
{
    static constexpr std::array<std::string_view, 3> kNames{"Completed", "Closed", "Failed"};
};
