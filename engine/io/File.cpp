#include "engine/io/File.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <fcntl.h>
#include <iostream>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace Engine
{

namespace
{

std::string ErrnoText(int error)
{
    return std::error_code(error, std::generic_category()).message();
}

// Retries interrupted and partial writes; false leaves the reason in errno.
bool WriteAll(int fd, std::string_view text)
{
    size_t written = 0;
    while (written < text.size())
    {
        const ssize_t result = ::write(fd, text.data() + written, text.size() - written);
        if (result < 0 && errno == EINTR)
        {
            continue;
        }
        if (result <= 0)
        {
            if (result == 0)
            {
                errno = EIO;
            }
            return false;
        }
        written += static_cast<size_t>(result);
    }
    return true;
}

bool ReadAll(int fd, std::string& text)
{
    char buffer[16384];
    while (true)
    {
        const ssize_t result = ::read(fd, buffer, sizeof(buffer));
        if (result < 0 && errno == EINTR)
        {
            continue;
        }
        if (result < 0)
        {
            return false;
        }
        if (result == 0)
        {
            return true;
        }
        text.append(buffer, static_cast<size_t>(result));
    }
}

// The rename is only durable once the folder's entry is on the disk too. The new contents are already in
// place when this runs, so a failure here is reported but doesn't make the save fail.
void SyncFolder(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
    {
        Log::Warning(Format("Cannot open the folder {0} to flush it: {1}", {folder.string(), ErrnoText(errno)}));
        return;
    }
    if (::fsync(fd) != 0)
    {
        Log::Warning(Format("Cannot flush the folder {0}: {1}", {folder.string(), ErrnoText(errno)}));
    }
    ::close(fd);
}

struct SaveFailure
{
    const char* step = nullptr; // null while nothing has failed
    int error = 0;
};

// Writes, flushes and closes the temporary file, keeping the first step that failed.
SaveFailure WriteAndClose(int fd, std::string_view text)
{
    SaveFailure failure;
    if (!WriteAll(fd, text))
    {
        failure = {"writing the temporary file", errno};
    }
    else if (::fsync(fd) != 0)
    {
        failure = {"flushing the temporary file", errno};
    }
    // close() reports delayed write errors on some file systems, so its result counts too.
    if (::close(fd) != 0 && failure.step == nullptr)
    {
        failure = {"closing the temporary file", errno};
    }
    return failure;
}

void ReportSaveFailure(const std::filesystem::path& path, const SaveFailure& failure)
{
    Log::Error(Format("Cannot save {0}: {1} failed: {2}", {path.string(), failure.step, ErrnoText(failure.error)}));
}

} // namespace

File::LoadResult File::LoadText(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        return {std::nullopt, Format("cannot read {0}: {1}", {path.string(), ErrnoText(errno)})};
    }
    std::string text;
    const bool ok = ReadAll(fd, text);
    const int readError = errno;
    ::close(fd);
    if (!ok)
    {
        return {std::nullopt, Format("cannot read {0}: {1}", {path.string(), ErrnoText(readError)})};
    }
    return {std::move(text), {}};
}

bool File::Exists(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::exists(path, error);
}

bool File::Delete(const std::filesystem::path& path)
{
    std::error_code error;
    std::filesystem::remove(path, error);
    if (error)
    {
        Log::Error(Format("Cannot delete {0}: {1}", {path.string(), error.message()}));
        return false;
    }
    return true;
}

bool File::SaveTextAtomic(const std::filesystem::path& path, std::string_view text)
{
    // The temporary file must sit in the target's folder: a rename is only atomic within one file system.
    const std::filesystem::path folder = path.parent_path();
    const std::string pattern = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    std::vector<char> temporary(pattern.begin(), pattern.end());
    temporary.push_back('\0');

    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
    {
        ReportSaveFailure(path, {"creating a temporary file", errno});
        return false;
    }

    SaveFailure failure = WriteAndClose(fd, text);
    if (failure.step == nullptr && ::rename(temporary.data(), path.c_str()) != 0)
    {
        failure = {"replacing the file", errno};
    }
    if (failure.step != nullptr)
    {
        ::unlink(temporary.data());
        ReportSaveFailure(path, failure);
        return false;
    }
    SyncFolder(folder);
    return true;
}

int File::RemoveStaleTemporaries(const std::filesystem::path& path)
{
    // The name SaveTextAtomic gives: "." + the file's name + "." + the six characters mkostemp fills in.
    const std::string prefix = "." + path.filename().string() + ".";
    constexpr size_t kRandomPart = 6;
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    int removed = 0;
    std::error_code error;
    for (auto entry = std::filesystem::directory_iterator(folder, error);
         !error && entry != std::filesystem::directory_iterator(); entry.increment(error))
    {
        const std::string name = entry->path().filename().string();
        if (name.size() != prefix.size() + kRandomPart || !name.starts_with(prefix) || !entry->is_regular_file(error))
        {
            continue;
        }
        std::error_code removeError;
        if (std::filesystem::remove(entry->path(), removeError))
        {
            ++removed;
        }
        else if (removeError)
        {
            Log::Warning(Format("Cannot remove the stale temporary file {0}: {1}",
                                {entry->path().string(), removeError.message()}));
        }
    }
    return removed;
}

bool File::RotateIfLarger(const std::filesystem::path& path, std::uintmax_t maxBytes)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size < maxBytes)
    {
        return false;
    }
    std::filesystem::path older = path;
    older += ".1";
    std::filesystem::rename(path, older, error);
    if (error)
    {
        // Not through Log: the log file may be the one that is rotated.
        std::cerr << "[error] cannot move " << path.string() << " to " << older.string() << ": " << error.message()
                  << '\n';
        return false;
    }
    return true;
}

} // namespace Engine
