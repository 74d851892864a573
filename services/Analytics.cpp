#include "services/Analytics.h"

#include "engine/core/Log.h"
#include "engine/io/DeviceId.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "sdk/AttributionSdk.h"
#include "sdk/MediationSdk.h"
#include "sdk/PrimaryAnalyticsService.h"
#include "sdk/SdkConfig.h"
#include "sdk/SecondaryAnalyticsService.h"
#include "sdk/Services.h"
#include "sdk/SocialSdk.h"
#include "simulation/state/SaveFile.h"

#include <charconv>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

namespace
{

template <typename F>
std::string ShortestText(F value)
{
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc{} ? std::string(buffer.data(), end) : std::string{};
}

std::string TextOf(const Engine::ParamValue& value)
{
    return std::visit(
        [](const auto& held) -> std::string
        {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::monostate>)
            {
                return {};
            }
            else if constexpr (std::is_same_v<T, std::string>)
            {
                return held;
            }
            else if constexpr (std::is_same_v<T, bool>)
            {
                return held ? "True" : "False";
            }
            else if constexpr (std::is_floating_point_v<T>)
            {
                return ShortestText(held);
            }
            else
            {
                return std::to_string(held);
            }
        },
        value);
}

// The three conditions under which neither service gets the event.
bool IsForwarded(const TamberEvent& event, bool isUserAcquisition)
{
    return !isUserAcquisition && event.parameters != nullptr && !event.name.empty();
}

struct Progression
{
    Sdk::ProgressionStatus status;
    std::string_view environment;
};

// The progression form of the suite's level start, completion and failure; none for every other event
// (further level kinds such as restart go on as ordinary events).
std::optional<Progression> ProgressionOf(const TamberEvent& event)
{
    if (event.kind != TamberEventKind::Level)
    {
        return std::nullopt;
    }
    switch (event.levelKind)
    {
    case TamberLevelEventKind::Start:
        return Progression{Sdk::ProgressionStatus::Started, "Level_Start"};
    case TamberLevelEventKind::Complete:
        return Progression{Sdk::ProgressionStatus::Completed, "Level_complete"};
    case TamberLevelEventKind::Fail:
        return Progression{Sdk::ProgressionStatus::Failed, "Level_fail"};
    default:
        return std::nullopt;
    }
}

// "name:key_value:key", in the order the sender added the parameters: a parameter that is absent or an
// empty text is its key alone; no ":" after the last one.
std::string DesignEventText(const std::string& name, const Engine::ParamMap& parameters)
{
    std::string text = name + ":";
    bool first = true;
    for (const auto& [key, value] : parameters)
    {
        if (!first)
        {
            text += ":";
        }
        first = false;
        const std::string valueText = TextOf(value);
        text += valueText.empty() ? key : Engine::Format("{0}_{1}", {key, valueText});
    }
    return text;
}

// "key=value;" per parameter, in the order the sender added them, joined without separators; an absent value
// gives "key=;".
std::string CustomEventParameters(const Engine::ParamMap& parameters)
{
    std::string text;
    for (const auto& [key, value] : parameters)
    {
        text += Engine::Format("{0}={1};", {key, TextOf(value)});
    }
    return text;
}

} // namespace

void Analytics::Awake()
{
    // 0. Only a root object can be kept through scene loads, and a scene document has a single root, so the
    //    object first moves up to be a root of its scene.
    transform().SetParent(nullptr);

    // 1. One live object: a later copy (the loader scene opened again) removes itself and starts nothing.
    if (_instance.Get() != nullptr && _instance.Get() != this)
    {
        Engine::Destroy(&gameObject());
        return;
    }
    _instance = this;

    // 2. Kept through every scene load, so nothing below runs twice.
    Engine::SceneManager::DontDestroyOnLoad(&gameObject());

    // 3. The outside SDKs, in this order. Keys and tokens come from the build's configuration, never from code.
    const Sdk::SdkConfig config = Sdk::SdkConfig::LoadBuildConfig();
    InitMediationSdk(config);
    InitSocialSdk();
    InitAttributionSdk(config);

    // 4. Both analytics services.
    Sdk::Services::PrimaryAnalytics().Initialize();
    Sdk::Services::SecondaryAnalytics().Initialize();

    // 5. The forwarders, in this order: the primary one clears the fixed keys that the secondary one then
    //    no longer sees. They are never removed: this object lives for the whole run.
    TamberAnalytics::Subscribe(&Analytics::LogPrimaryAnalyticsEvent);
    TamberAnalytics::Subscribe(&Analytics::LogSecondaryAnalyticsEvent);

    // 6. The suite's own start (it creates its ad adapter).
    TamberAnalytics::GameStarted();
}

void Analytics::InitMediationSdk(const Sdk::SdkConfig& config)
{
    Sdk::MediationSdk& sdk = Sdk::Services::Mediation();
    sdk.SetSdkKey(config.mediationSdkKey);
    sdk.SetUserId(Engine::DeviceId::Get());
    sdk.SetVerboseLogging(config.verbose);
    // No completion callback: the loader and the pacing gate read the SDK's initialised flag.
    sdk.Initialize();
}

void Analytics::InitSocialSdk()
{
    Sdk::Services::Social().Start([] {});
}

void Analytics::InitAttributionSdk(const Sdk::SdkConfig& config)
{
    Sdk::AttributionConfig attribution;
    attribution.appToken = config.attributionAppToken;
    attribution.environment = Sdk::AttributionEnvironment::Production;
    attribution.allowSuppressLogLevel = true;
    attribution.logLevel = Sdk::AttributionLogLevel::Info;
    attribution.sendInBackground = true;

    // The attribution SDK's own scene object, kept as long as the SDK runs. The desktop stand-in needs no
    // component on it; a phone build adds the SDK's component here.
    Engine::GameObject* host = Engine::SceneManager::activeScene().CreateGameObject("AttributionSdk");
    Engine::SceneManager::DontDestroyOnLoad(host);

    Sdk::Services::Attribution().Start(attribution);
}

void Analytics::LogPrimaryAnalyticsEvent(const TamberEvent& event, bool isUserAcquisition,
                                         const TamberTargets& /*targets*/)
{
    if (!IsForwarded(event, isUserAcquisition))
    {
        return;
    }
    if (event.parameters->empty())
    {
        Sdk::Services::PrimaryAnalytics().DesignEvent(event.name);
        return;
    }
    ClearEvents(event);
    Sdk::Services::PrimaryAnalytics().DesignEvent(DesignEventText(event.name, *event.parameters));
}

void Analytics::LogSecondaryAnalyticsEvent(const TamberEvent& event, bool isUserAcquisition,
                                           const TamberTargets& /*targets*/)
{
    if (!IsForwarded(event, isUserAcquisition))
    {
        return;
    }
    Sdk::SecondaryAnalyticsService& service = Sdk::Services::SecondaryAnalytics();
    if (const std::optional<Progression> progression = ProgressionOf(event))
    {
        // The stage is the zone the player is in now, whatever level the event itself carries.
        const std::string stage = Engine::Format("Level{0}", {std::to_string(SaveFile::instance().analyticLevel)});
        service.ProgressionEvent(progression->status, progression->environment, stage);
        return;
    }
    if (event.parameters->empty())
    {
        service.CustomEvent(event.name);
        return;
    }
    ClearEvents(event);
    service.CustomEvent(event.name, CustomEventParameters(*event.parameters));
}

void Analytics::ClearEvents(const TamberEvent& event)
{
    if (event.parameters == nullptr)
    {
        return;
    }
    for (const std::string_view key : kRemovedKeys)
    {
        event.parameters->erase(key);
    }
}
