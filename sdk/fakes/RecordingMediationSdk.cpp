/*
 * Logs each command as text and keeps the little state that the queries answer from. Shown
 * advertisements collect in a pending list, which CurrentAd reads from the back and FinishAd
 * empties from the front. After requests A and B, CurrentAd reports B while FinishAd ends A first.
 */
#include "sdk/fakes/RecordingMediationSdk.h"

#include <utility>

namespace Sdk
{

void RecordingMediationSdk::SetSdkKey(std::string_view key)
{
    calls.push_back("SetSdkKey");
    sdkKey = key;
}

void RecordingMediationSdk::SetUserId(std::string_view id)
{
    calls.push_back("SetUserId(" + std::string(id) + ")");
    userId = id;
}

void RecordingMediationSdk::SetVerboseLogging(bool on)
{
    calls.push_back(on ? "SetVerboseLogging(true)" : "SetVerboseLogging(false)");
    verbose = on;
}

void RecordingMediationSdk::Initialize()
{
    calls.push_back("Initialize");
    if (initializeAtOnce)
    {
        initialized = true;
    }
}

std::optional<std::string> RecordingMediationSdk::GetRemoteValue(std::string_view key) const
{
    const auto found = remoteValues.find(key);
    // Values a test has filled in stay hidden until the SDK counts as initialised.
    if (!initialized || found == remoteValues.end())
    {
        return std::nullopt;
    }
    return found->second;
}

void RecordingMediationSdk::LoadAd(AdKind kind)
{
    calls.push_back("LoadAd(" + std::string(Engine::EnumName(kind)) + ")");
}

void RecordingMediationSdk::ShowAd(AdKind kind, std::string_view placement, AdFinished onFinished)
{
    calls.push_back("ShowAd(" + std::string(Engine::EnumName(kind)) + ", " + std::string(placement) + ")");
    _pending.push_back({AdDisplay{kind, std::string(placement), 0.0f}, std::move(onFinished)});
}

std::optional<AdDisplay> RecordingMediationSdk::CurrentAd() const
{
    if (_pending.empty())
    {
        return std::nullopt;
    }
    return _pending.back().display;
}

bool RecordingMediationSdk::FinishAd(AdOutcome outcome)
{
    if (_pending.empty())
    {
        return false;
    }
    // The callback is moved out and its entry erased before it runs, so a callback that shows
    // another advertisement can append to the list without disturbing this one.
    AdFinished onFinished = std::move(_pending.front().onFinished);
    _pending.erase(_pending.begin());
    // An advertisement shown without a callback still counts as finished, and the result is true.
    if (onFinished)
    {
        onFinished(outcome);
    }
    return true;
}

void RecordingMediationSdk::ShowBanner()
{
    calls.push_back("ShowBanner");
    bannerShowing = true;
}

void RecordingMediationSdk::HideBanner()
{
    calls.push_back("HideBanner");
    bannerShowing = false;
}

} // namespace Sdk
