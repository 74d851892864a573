/*
 * Declares how the game configures and starts an attribution SDK, and gives its two enums their
 * printable names. An implementation receives everything in one AttributionConfig passed to Start;
 * left untouched, that asks for the sandbox and the Info level.
 */
#pragma once

#include "engine/core/EnumNames.h"

#include <array>
#include <string>
#include <string_view>

namespace Sdk
{

enum class AttributionEnvironment
{
    Sandbox,
    Production,
};

enum class AttributionLogLevel
{
    Verbose,
    Debug,
    Info,
    Warn,
    Error,
    Assert,
    Suppress,
};

struct AttributionConfig
{
    std::string appToken; // a secret of the build: never logged
    AttributionEnvironment environment = AttributionEnvironment::Sandbox;
    bool allowSuppressLogLevel = false;
    AttributionLogLevel logLevel = AttributionLogLevel::Info;
    bool sendInBackground = false;
};

// The attribution SDK: started once with its configuration.
class AttributionSdk
{
public:
    virtual ~AttributionSdk() = default;

    virtual void Start(const AttributionConfig& config) = 0;
};

} // namespace Sdk

template <>
struct Engine::EnumNames<Sdk::AttributionEnvironment>
{
    static constexpr std::array<std::string_view, 2> kNames{"Sandbox", "Production"};
};

// The names stand in the order of the enumerators: Warn has the value 3 and "Warn" is at index 3.
// A new enumerator needs its name at the same position.
template <>
struct Engine::EnumNames<Sdk::AttributionLogLevel>
{
    static constexpr std::array<std::string_view, 7> kNames{"Verbose", "Debug",  "Info",    "Warn",
                                                            "Error",   "Assert", "Suppress"};
};
