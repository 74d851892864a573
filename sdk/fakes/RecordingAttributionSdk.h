#pragma once

#include "sdk/AttributionSdk.h"

#include <string>
#include <vector>

namespace Sdk
{

// The attribution SDK for tests: "Start" in `calls` and each configuration it was given in `configs`.
class RecordingAttributionSdk final : public AttributionSdk
{
public:
    std::vector<std::string> calls;
    std::vector<AttributionConfig> configs;

    void Start(const AttributionConfig& config) override
    {
        calls.push_back("Start");
        configs.push_back(config);
    }
};

} // namespace Sdk
