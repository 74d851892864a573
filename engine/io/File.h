#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine
{

// Whole-file operations on the local file system. Every failure names the path and the operating
// system's reason; none of them throws.
class File
{
public:
    struct LoadResult
    {
        std::optional<std::string> text; // the file's bytes, unchanged (no newline translation)
        std::string error;               // set when text is empty: "cannot read <path>: <reason>"
    };

    // Reads the whole file. A missing or unreadable file comes back as an error text, not logged: the caller
    // decides whether that is a fault.
    static LoadResult LoadText(const std::filesystem::path& path);

    // True when anything exists at the path (a folder counts, and will then fail to load).
    static bool Exists(const std::filesystem::path& path);

    // Removes the file. Returns true when nothing is left at the path (a missing file counts); a failure is
    // logged with the reason and returns false.
    static bool Delete(const std::filesystem::path& path);

    // Replaces the file's contents all at once: the text goes to a temporary file in the same folder, which
    // is flushed to the disk and then renamed over the target, so a crash or a full disk leaves either the
    // old file or the new one, never a mix. On any failure the error is logged with the path and the reason,
    // the temporary file is removed, the old file stays exactly as it was, and the result is false.
    // The new file is readable and writable by the user only.
    static bool SaveTextAtomic(const std::filesystem::path& path, std::string_view text);

    // Removes the temporary files that SaveTextAtomic left beside `path` when the process was killed while
    // writing (".<name>.XXXXXX"). Only safe while nothing else saves that file: at start-up. Returns how many
    // were removed; a file that cannot be removed is logged and skipped.
    static int RemoveStaleTemporaries(const std::filesystem::path& path);

    // Keeps a growing file (a log) from growing without end: once it holds `maxBytes` or more it becomes
    // "<path>.1", replacing the older one kept there, and the next write starts a new file. Returns whether
    // it was moved; a failure is reported on stderr (the log itself may be what is rotated).
    static bool RotateIfLarger(const std::filesystem::path& path, std::uintmax_t maxBytes);
};

} // namespace Engine
