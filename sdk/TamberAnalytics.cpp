/*
 * Sends logged events through one static stream to its listeners and resolves remote values to
 * integers. LogEvent and the level methods build a TamberEvent and hand it to Raise, which invokes
 * the stream; this code delivers nothing to an analytics service itself but leaves that to the
 * subscribers. GetRemoteInt is separate from the stream and joins the mediation SDK's value with
 * the suite's default.
 */
#include "sdk/TamberAnalytics.h"

#include "sdk/MediationSdk.h"
#include "sdk/RemoteDefaults.h"
#include "sdk/Services.h"
#include "sdk/TamberAds.h"

#include <charconv>
#include <optional>
#include <utility>

namespace
{

using Stream = Engine::Event<const TamberEvent&, bool, const TamberTargets&>;

Stream& EventStream()
{
    static Stream stream;
    return stream;
}

const TamberTargets& AnalyticsTargets()
{
    static const TamberTargets kTargets{TamberTarget::PrimaryAnalytics, TamberTarget::SecondaryAnalytics};
    return kTargets;
}

// The whole text must be a decimal integer that fits 32 bits: "12abc", " 5" and "5.0" are not.
std::optional<int> ParseInt(std::string_view text)
{
    if (text.empty())
    {
        return std::nullopt;
    }
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars stops at the first character that is no part of the number, so `stop` must reach
    // the end: "12abc" stops after 12. "-7" is accepted, "+7" is not, and "2147483648" gives an
    // out-of-range error.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end)
    {
        return std::nullopt;
    }
    return value;
}

} // namespace

TamberAnalytics::ListenerId TamberAnalytics::Subscribe(Listener listener)
{
    return EventStream().Add(std::move(listener));
}

void TamberAnalytics::Unsubscribe(ListenerId id)
{
    EventStream().Remove(id);
}

void TamberAnalytics::LogEvent(std::string_view name, Engine::ParamMap* parameters, bool isUserAcquisition)
{
    Raise(TamberEvent{std::string(name), parameters, TamberEventKind::Custom, TamberLevelEventKind::None},
          isUserAcquisition);
}

void TamberAnalytics::LevelStart(int zone, int attempt)
{
    LogLevel("level_start", TamberLevelEventKind::Start, zone, attempt);
}

void TamberAnalytics::LevelComplete(int zone, int attempt)
{
    LogLevel("level_complete", TamberLevelEventKind::Complete, zone, attempt);
}

void TamberAnalytics::LevelFail(int zone, int attempt)
{
    LogLevel("level_fail", TamberLevelEventKind::Fail, zone, attempt);
}

void TamberAnalytics::GameStarted()
{
    TamberAds::Initialize();
}

TamberRemoteInt TamberAnalytics::GetRemoteInt(std::string_view key)
{
    const Sdk::MediationSdk& sdk = Sdk::Services::Mediation();
    if (!sdk.IsInitialized())
    {
        // The default is not consulted here: a key with default 30 still reads 0 until the SDK has
        // started.
        return {0, TamberRemoteSource::SdkNotStarted, {}};
    }
    const std::optional<int> fallback = Sdk::RemoteDefaults::Find(key);
    std::optional<std::string> remote = sdk.GetRemoteValue(key);
    if (!remote)
    {
        return fallback ? TamberRemoteInt{*fallback, TamberRemoteSource::Default, {}}
                        : TamberRemoteInt{0, TamberRemoteSource::None, {}};
    }
    if (const std::optional<int> parsed = ParseInt(*remote))
    {
        return {*parsed, TamberRemoteSource::Remote, std::move(*remote)};
    }
    // With default 30 and the remote text "5.0" the result is 30, and the caller can still see
    // "5.0" in `remoteText`.
    return {fallback.value_or(0), TamberRemoteSource::NotAnInteger, std::move(*remote)};
}

void TamberAnalytics::Reset()
{
    EventStream().Clear();
}

void TamberAnalytics::Raise(const TamberEvent& event, bool isUserAcquisition)
{
    EventStream().Invoke(event, isUserAcquisition, AnalyticsTargets());
}

void TamberAnalytics::LogLevel(std::string_view name, TamberLevelEventKind kind, int zone, int attempt)
{
    // The map lives on this stack frame, so a listener may edit it in place during Raise but must
    // not keep the pointer.
    Engine::ParamMap parameters{{"level", zone}, {"attempt", attempt}};
    Raise(TamberEvent{std::string(name), &parameters, TamberEventKind::Level, kind}, false);
}
