#pragma once

#include <filesystem>

namespace Sdk
{

// How the desktop stand-in of the ad-mediation SDK behaves, from an optional file "ad_stand_in.json" in the
// data folder, read whenever the SDK starts: {"failRequests": true} makes every advertisement request fail
// at once, as a phone without a network would, so the game can be tried with rewards that never come.
struct AdStandInSettings
{
    static constexpr const char* kFileName = "ad_stand_in.json";

    bool failRequests = false;

    // The settings in the file. A missing file gives the defaults without a message; an unreadable or
    // malformed file, an unknown key or a value of the wrong kind is logged and leaves that setting at its
    // default.
    static AdStandInSettings Read(const std::filesystem::path& path);

    // The file in the data folder.
    static std::filesystem::path DefaultPath();
};

} // namespace Sdk
