#pragma once

#include <filesystem>
#include <string>

namespace Sdk
{

// Keys and tokens of the outside SDKs. They belong to the build, not to the code: they are read at run time
// from the build's configuration file, and they never appear in the log or in any file the game writes.
struct SdkConfig
{
    static constexpr size_t kMediationSdkKeyLength = 86;
    static constexpr size_t kAttributionAppTokenLength = 12;
    static constexpr size_t kAdUnitIdLength = 16;

    std::string mediationSdkKey;     // 86 upper- and lower-case letters and digits; empty when not available
    std::string attributionAppToken; // 12 lower-case letters and digits; empty when not available
    bool verbose = false;            // verbose logging of the ad-mediation SDK
    // The app's advertisement unit: 16 lower-case hexadecimal digits. Optional (nothing on the desktop needs
    // it): absent, it stays empty without a message; present and of the wrong shape, it is reported.
    std::string adUnitId;

    // Reads a configuration file. A missing or malformed file, or a value of the wrong shape, is logged as an
    // error that names the file and the field (never the value) and leaves that value empty, so start-up
    // goes on without it.
    static SdkConfig Load(const std::filesystem::path& path);

    // The file the build points at (the compile definition OUTPOST_SDK_CONFIG_FILE).
    static std::filesystem::path BuildConfigPath();
    static SdkConfig LoadBuildConfig() { return Load(BuildConfigPath()); }
};

} // namespace Sdk
