#pragma once

#include "engine/core/Event.h"
#include "engine/core/ParamMap.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>

enum class TamberEventKind
{
    Design,
    Custom,
    Level,
};

enum class TamberLevelEventKind
{
    None, // not a level event
    Start,
    Complete,
    Fail,
    Restart,
    Abandon,
    Step,
};

// The services an event is meant for; the suite passes them along with every event.
enum class TamberTarget
{
    PrimaryAnalytics,
    SecondaryAnalytics,
    Attribution,
};
using TamberTargets = std::set<TamberTarget>;

// One logged event as the stream hands it out. The parameter map belongs to whoever logged the event and
// may be changed in place by a listener (the game clears fixed keys); it may be absent. It is valid only
// while the event is being raised.
struct TamberEvent
{
    std::string name;
    Engine::ParamMap* parameters = nullptr;
    TamberEventKind kind = TamberEventKind::Custom;
    TamberLevelEventKind levelKind = TamberLevelEventKind::None;
};

enum class TamberRemoteSource
{
    Remote,        // the remote value, parsed
    Default,       // no remote value: the suite's default
    None,          // neither: 0
    NotAnInteger,  // a remote value that is no 32-bit integer: the default (else 0) in its place
    SdkNotStarted, // the ad-mediation SDK has not finished starting: 0
};

struct TamberRemoteInt
{
    int value = 0;
    TamberRemoteSource source = TamberRemoteSource::None;
    std::string remoteText; // the remote value as delivered, when there was one
};

// The analytics facade of the publisher's suite: named events with a parameter map, level events, a stream
// of every logged event, and the remote-configuration lookup. Main thread only.
class TamberAnalytics
{
public:
    using Listener =
        std::function<void(const TamberEvent& event, bool isUserAcquisition, const TamberTargets& targets)>;
    using ListenerId = uint32_t;

    // Listeners are called for every event in the order they subscribed.
    static ListenerId Subscribe(Listener listener);
    static void Unsubscribe(ListenerId id);

    // An event with the caller's parameter map (may be null), for both analytics services.
    static void LogEvent(std::string_view name, Engine::ParamMap* parameters, bool isUserAcquisition = false);

    // Level events of the zone (1-based) and attempt, named "level_start", "level_complete" and "level_fail",
    // with the parameters "level" and "attempt".
    static void LevelStart(int zone, int attempt);
    static void LevelComplete(int zone, int attempt);
    static void LevelFail(int zone, int attempt);

    // The game reports that it has started; the suite then creates its ad adapter.
    static void GameStarted();

    // The remote value of a key as an integer, else the suite's default for it, else 0 (see TamberRemoteSource).
    // Never blocks.
    static TamberRemoteInt GetRemoteInt(std::string_view key);

    // Removes every listener (tests).
    static void Reset();

private:
    static void Raise(const TamberEvent& event, bool isUserAcquisition);
    static void LogLevel(std::string_view name, TamberLevelEventKind kind, int zone, int attempt);
};
