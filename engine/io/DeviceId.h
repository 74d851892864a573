#pragma once

#include <string>
#include <string_view>

namespace Engine
{

// The identifier of this installation of the game, as the engine reports it to the outside SDKs: 32 lower-case
// hexadecimal digits, drawn from the operating system's random source the first time it is asked for and kept
// in the data folder, so it stays the same from one run to the next. It is not the game's seeded random
// stream: two installations must never share an id. Main thread only.
class DeviceId
{
public:
    static constexpr std::string_view kFileName = "device_id";
    static constexpr size_t kLength = 32;

    // The id kept in the data folder. A missing file gets a new id; a file that does not hold a well-formed
    // id is logged as an error and replaced with a new one. When the file cannot be written the error is
    // logged and the new id still serves this run (the next run makes another).
    static std::string Get();
};

} // namespace Engine
