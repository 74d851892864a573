/*
 * Writes each event as one line of JSON, opening and closing the file on every call, so Append
 * holds no handle when the file is moved aside. The size limit and the failure flag are
 * function-local statics, shared by all callers.
 */
#include "sdk/AnalyticsLogFile.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/DataFolder.h"
#include "engine/io/File.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace Sdk
{

namespace
{

bool& FailureReported()
{
    static bool reported = false;
    return reported;
}

std::uintmax_t& MaxFileBytes()
{
    static std::uintmax_t maxBytes = AnalyticsLogFile::kMaxFileBytes;
    return maxBytes;
}

} // namespace

void AnalyticsLogFile::Append(const nlohmann::ordered_json& line)
{
    nlohmann::ordered_json stamped = {{"time", Engine::Time::unscaledTime()}};
    // The merge keeps "time" in first place, but a line with its own "time" key replaces the
    // stamped value.
    stamped.update(line);
    const std::filesystem::path path = Path();
    Engine::File::RotateIfLarger(path, MaxFileBytes());
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << stamped.dump() << '\n';
    // Flushing first makes a buffered write error show in the test below.
    out.flush();
    if (out.good())
    {
        FailureReported() = false;
        return;
    }
    if (!FailureReported())
    {
        FailureReported() = true;
        Engine::Log::Error(Engine::Format("Analytics: cannot append to {0}: {1}; events are lost until it works again",
                                          {path.string(), std::strerror(errno)}));
    }
}

void AnalyticsLogFile::SetMaxFileBytesForTests(std::uintmax_t maxBytes)
{
    MaxFileBytes() = maxBytes;
}

std::filesystem::path AnalyticsLogFile::Path()
{
    return Engine::DataFolder::Get() / kFileName;
}

} // namespace Sdk
