/*
 * Simulates an ad-mediation SDK as a small state machine that Tick drives. Initialize begins a
 * timed start-up, after which ShowAd accepts one advertisement at a time. Its callback gets Failed
 * straight from ShowAd, Completed from Tick or Closed from CloseAd, the last two by way of Finish.
 * _showing decides what is on screen, and ShowPanel runs whenever it is set or cleared.
 */
#include "sdk/DesktopMediationSdk.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "sdk/AdStandInSettings.h"
#include "sdk/DesktopAdPanel.h"

#include <utility>

namespace Sdk
{

DesktopMediationSdk::~DesktopMediationSdk()
{
    // The panel and its close button hold a raw pointer to this object, so the panel must not
    // outlive it.
    if (DesktopAdPanel* panel = _panel.Get())
    {
        Engine::Destroy(&panel->gameObject());
    }
}

void DesktopMediationSdk::SetSdkKey(std::string_view key)
{
    _hasSdkKey = !key.empty();
}

void DesktopMediationSdk::SetUserId(std::string_view userId)
{
    _userId = userId;
}

void DesktopMediationSdk::SetVerboseLogging(bool verbose)
{
    _verbose = verbose;
}

void DesktopMediationSdk::Initialize()
{
    // Repeated calls do nothing, so the start-up clock is not reset and the two files are read
    // once per instance.
    if (_starting || _initialized)
    {
        return;
    }
    if (!_hasSdkKey)
    {
        // A real SDK would refuse to start; the desktop goes on so the game stays playable.
        Engine::Log::Error("Mediation SDK: starting without an SDK key");
    }
    _starting = true;
    _startUpElapsed = 0.0f;
    _remoteValues = RemoteConfigFile::Read(RemoteConfigFile::DefaultPath());
    // This replaces anything SetFailRequests set earlier, so a call to that lasts only when made
    // after Initialize.
    _failRequests = AdStandInSettings::Read(AdStandInSettings::DefaultPath()).failRequests;
    Verbose(Engine::Format("Mediation SDK: starting for user \"{0}\" with {1} remote values",
                           {_userId, std::to_string(_remoteValues.size())}));
}

std::optional<std::string> DesktopMediationSdk::GetRemoteValue(std::string_view key) const
{
    // The values are already loaded during start-up but are held back until it has finished.
    if (!_initialized)
    {
        return std::nullopt;
    }
    const auto found = _remoteValues.find(key);
    if (found == _remoteValues.end())
    {
        return std::nullopt;
    }
    return found->second;
}

void DesktopMediationSdk::LoadAd(AdKind kind)
{
    Verbose(Engine::Format("Mediation SDK: loading {0} advertisements", {Engine::EnumName(kind)}));
}

void DesktopMediationSdk::ShowAd(AdKind kind, std::string_view placement, AdFinished onFinished)
{
    // A request made while an advertisement shows is refused, not queued, and the one on screen
    // carries on.
    if (!_initialized || _showing || _failRequests)
    {
        // A failure set on purpose is always logged: whoever set it looks for it.
        const std::string message =
            Engine::Format("Mediation SDK: cannot show the {0} \"{1}\" now{2}",
                           {Engine::EnumName(kind), placement, _failRequests ? " (the stand-in fails requests)" : ""});
        if (_failRequests)
        {
            Engine::Log::Info(message);
        }
        else
        {
            Verbose(message);
        }
        if (onFinished)
        {
            onFinished(AdOutcome::Failed);
        }
        return;
    }
    Verbose(Engine::Format("Mediation SDK: showing the {0} \"{1}\"", {Engine::EnumName(kind), placement}));
    // _showing is set before ShowPanel because the panel reads CurrentAd at once.
    _showing = ShowingAd{AdDisplay{kind, std::string(placement), kAdSeconds}, std::move(onFinished)};
    ShowPanel();
}

std::optional<AdDisplay> DesktopMediationSdk::CurrentAd() const
{
    if (!_showing)
    {
        return std::nullopt;
    }
    return _showing->display;
}

void DesktopMediationSdk::CloseAd()
{
    if (_showing)
    {
        Finish(AdOutcome::Closed);
    }
}

void DesktopMediationSdk::ShowBanner()
{
    // A request made before start-up has finished is dropped, not remembered for later.
    if (_initialized)
    {
        _bannerShowing = true;
    }
}

void DesktopMediationSdk::HideBanner()
{
    _bannerShowing = false;
}

void DesktopMediationSdk::Tick(float unscaledDeltaSeconds)
{
    if (_starting)
    {
        _startUpElapsed += unscaledDeltaSeconds;
        // With frames of 0.2 seconds the sum goes 0.2, 0.4, 0.6, so the third one passes the 0.5
        // limit.
        if (_startUpElapsed >= kStartUpSeconds)
        {
            _starting = false;
            _initialized = true;
            Verbose("Mediation SDK: initialised");
        }
    }
    if (_showing)
    {
        _showing->display.remainingSeconds -= unscaledDeltaSeconds;
        if (_showing->display.remainingSeconds <= 0.0f)
        {
            // The callback run by Finish may start another advertisement, so code added after this
            // call cannot assume that _showing is empty.
            Finish(AdOutcome::Completed);
        }
    }
}

void DesktopMediationSdk::Verbose(std::string_view message) const
{
    if (_verbose)
    {
        Engine::Log::Info(message);
    }
}

// The advertisement leaves the screen before its callback runs, so the callback may show the next one.
void DesktopMediationSdk::Finish(AdOutcome outcome)
{
    // Both values are moved out first because the reset below destroys the object that holds them.
    AdFinished onFinished = std::move(_showing->onFinished);
    const std::string placement = std::move(_showing->display.placement);
    _showing.reset();
    ShowPanel();
    Verbose(Engine::Format("Mediation SDK: advertisement \"{0}\" ended: {1}", {placement, Engine::EnumName(outcome)}));
    if (onFinished)
    {
        onFinished(outcome);
    }
}

void DesktopMediationSdk::ShowPanel()
{
    if (!_panel)
    {
        // Finish gets here when the panel is already gone; with nothing to show, no new one is
        // made.
        if (!_showing)
        {
            return;
        }
        _panel = DesktopAdPanel::Create(*this);
    }
    _panel->Follow();
}

} // namespace Sdk
