#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace Sdk
{

using RemoteValues = std::map<std::string, std::string, std::less<>>;

// The desktop's source of remote values: an optional file "remote_config.json" in the data folder holding a
// JSON object of key → text or number, e.g. {"interstitialTimer": 60, "radar": "1"}.
class RemoteConfigFile
{
public:
    static constexpr const char* kFileName = "remote_config.json";

    // The values in the file, numbers as their JSON text. A missing file gives none without a message; an
    // unreadable or malformed file gives none and is logged; a value of any other kind is logged and left out.
    static RemoteValues Read(const std::filesystem::path& path);

    // The file in the data folder.
    static std::filesystem::path DefaultPath();
};

} // namespace Sdk
