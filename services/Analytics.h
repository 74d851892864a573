#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "sdk/TamberAnalytics.h"

#include <array>
#include <string_view>

namespace Sdk
{
struct SdkConfig;
}

// The persistent start-up object: it lives in the loader scene (the first scene the app opens) and is kept
// through every scene load, so the outside SDKs start exactly once per run. When it wakes it starts the
// ad-mediation, social and attribution SDKs, initialises both analytics services, subscribes the two
// forwarders to the suite's event stream and tells the suite that the game has started. The loader then
// waits for the mediation SDK to report that it is initialised.
//
// Every event the game logs through TamberAnalytics reaches both forwarders, first the primary one, then the
// secondary one, with the same record. They drop user-acquisition events and events without a parameter map
// or a name, and strip the suite's bookkeeping keys (ClearEvents) from the map in place: the second
// forwarder sees the map the first one has already cleared.
//
// A value's text form in both services: integers in decimal, floats in the shortest text that reads back to
// the same value ("0.1", "2.5", "1e+20"), booleans "True" / "False", texts as they are.
class Analytics : public Engine::Behaviour
{
public:
    OUTPOST_FIELDS(Analytics);

    // The suite's bookkeeping parameters that neither service gets, removed in this order.
    static constexpr std::array<std::string_view, 18> kRemovedKeys{
        "timestamp", "timeInApp",          "sequenceId",         "debug",           "additionalData", "isTutorial",
        "store",     "userTutorial",       "userMissionID",      "userMissionName", "userLevelNum",   "userLevel",
        "userXP",    "currentSoftBalance", "currentHardBalance", "userScore",       "buildVersion",   "abCohort"};

    // The live object; null until the first one wakes.
    static Analytics* instance() { return _instance.Get(); }

    // To the first service: a design event "name" (no parameters) or "name:key_value:key" (a key alone for an
    // empty text), after ClearEvents; a map left empty by ClearEvents gives "name:".
    static void LogPrimaryAnalyticsEvent(const TamberEvent& event, bool isUserAcquisition,
                                         const TamberTargets& targets);
    // To the second service: the suite's level start, completion and failure as progression events on the
    // current zone ("Level_Start" / "Level_complete" / "Level_fail", stage "Level<zone>"); any other event
    // as a custom event with its name alone (no parameters) or with "key=value;" per parameter after
    // ClearEvents.
    static void LogSecondaryAnalyticsEvent(const TamberEvent& event, bool isUserAcquisition,
                                           const TamberTargets& targets);
    // Removes kRemovedKeys from the event's own parameter map; missing keys and a missing map are fine.
    static void ClearEvents(const TamberEvent& event);

protected:
    void Awake() override;

private:
    static void InitMediationSdk(const Sdk::SdkConfig& config);
    static void InitSocialSdk();
    static void InitAttributionSdk(const Sdk::SdkConfig& config);

    // Empty until the first object wakes, and again once it is destroyed (only tests do that).
    static inline Engine::Ref<Analytics> _instance;
};
