/*
 * Runs the engine's file helpers against a real folder on disk and checks what they return, what
 * they leave in the folder and, where logging matters, what they log. Contents are prepared and
 * read back through TemporaryFolder, which uses plain streams, so a fault in the engine's code
 * cannot hide itself. Failures are provoked for real, with a file size limit or a folder where a
 * file is expected, which is why the expected messages end in the system's own error texts.
 */
#include "engine/io/File.h"

#include "engine/io/FileSizeLimit.h"
#include "engine/io/LogCapture.h"
#include "engine/io/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>

namespace
{

using ::testing::ElementsAre;
using Entries = std::set<std::string>;

TEST(FileSaveTextAtomic, ReplacesTheWholeFileAndLeavesNoTemporaryFile)
{
    TemporaryFolder folder;
    LogCapture log;
    const std::filesystem::path target = folder.Path() / "save.txt";
    using namespace std::string_literals;
    struct Row
    {
        const char* name;
        // A std::string rather than a C string, because one row holds a NUL: its s suffix keeps
        // all five bytes, where a const char* would end after the "a".
        std::string text;
    };
    // Each row overwrites the previous one's file: a shorter text must not keep the old tail.
    const Row rows[] = {
        {"new file", "first contents, rather long"},     {"shorter text over a longer file", "short"},
        {"bytes with NUL and high bits", "a\0b\xff\n"s}, {"empty text", ""},
        {"large text", std::string(100000, 'x')},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(Engine::File::SaveTextAtomic(target, row.text));
        EXPECT_EQ(folder.Read("save.txt"), row.text);
        // Entries lists hidden names too, so a leftover temporary file would show up here.
        EXPECT_EQ(folder.Entries(), Entries{"save.txt"});
        const Engine::File::LoadResult loaded = Engine::File::LoadText(target);
        // The loaded text is optional, so the empty row also proves that an empty file loads as ""
        // and not as a failure.
        EXPECT_EQ(loaded.text, row.text);
        EXPECT_EQ(loaded.error, "");
    }
    EXPECT_THAT(Describe(log.Lines()), ElementsAre());
}

TEST(FileSaveTextAtomic, AFailedWriteKeepsTheOldFileAndSaysWhy)
{
    struct Row
    {
        const char* name;
        bool limitFileSize;
        const char* target; // inside the folder
        // {dir} stands for the folder's path, which is different on every run and is filled in
        // below.
        const char* expectedLog;
    };
    const Row rows[] = {
        {"the disk refuses to grow the file", true, "save.txt",
         "[error] Cannot save {dir}/save.txt: writing the temporary file failed: File too large"},
        {"the parent is a file", false, "save.txt/inner.txt",
         "[error] Cannot save {dir}/save.txt/inner.txt: creating a temporary file failed: Not a directory"},
        {"the target is a folder", false, "folder",
         "[error] Cannot save {dir}/folder: replacing the file failed: Is a directory"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Built anew for each row, so whatever a failed save leaves behind cannot affect the next
        // row.
        TemporaryFolder folder;
        folder.Write("save.txt", "the old contents");
        std::filesystem::create_directory(folder.Path() / "folder");
        // Makes the target folder non-empty, so the test would notice if a save removed it to make
        // room.
        std::filesystem::create_directory(folder.Path() / "folder" / "kept");
        const Entries before = folder.Entries();
        LogCapture log;

        // Starts as true, so only the call's own result can satisfy the EXPECT_FALSE below.
        bool saved = true;
        {
            // The limit applies to the whole process, so it lives in this inner block and is
            // lifted before the checks run. The optional lets rows without a limit skip it.
            std::optional<FileSizeLimit> limit;
            if (row.limitFileSize)
            {
                // Eight bytes are fewer than the 39 of the new text, so the write fails; the old
                // file was written before the limit took hold.
                limit.emplace(8);
            }
            saved = Engine::File::SaveTextAtomic(folder.Path() / row.target, "the new contents, longer than the limit");
        }

        EXPECT_FALSE(saved);
        EXPECT_EQ(folder.Read("save.txt"), "the old contents");
        EXPECT_EQ(folder.Entries(), before);
        EXPECT_TRUE(std::filesystem::exists(folder.Path() / "folder" / "kept"));
        std::string expected = row.expectedLog;
        // Five is the length of "{dir}". A row without the placeholder would make replace throw,
        // since find then returns npos.
        expected.replace(expected.find("{dir}"), 5, folder.Path().string());
        EXPECT_THAT(Describe(log.Lines()), ElementsAre(expected));
    }
}

TEST(FileLoadText, ReportsTheReasonAMissingOrUnreadableFileFails)
{
    TemporaryFolder folder;
    LogCapture log;
    std::filesystem::create_directory(folder.Path() / "folder");

    const Engine::File::LoadResult missing = Engine::File::LoadText(folder.Path() / "missing.txt");
    EXPECT_EQ(missing.text, std::nullopt);
    EXPECT_EQ(missing.error, "cannot read " + (folder.Path() / "missing.txt").string() + ": No such file or directory");

    // On Linux a folder can be opened for reading and only the read fails, so checking the open
    // alone would not catch this case.
    const Engine::File::LoadResult directory = Engine::File::LoadText(folder.Path() / "folder");
    EXPECT_EQ(directory.text, std::nullopt);
    EXPECT_EQ(directory.error, "cannot read " + (folder.Path() / "folder").string() + ": Is a directory");

    // Reading is quiet: whether a missing file is a fault is the caller's decision.
    EXPECT_THAT(Describe(log.Lines()), ElementsAre());
}

TEST(FileDelete, RemovesTheFileAndCountsAMissingOneAsGone)
{
    TemporaryFolder folder;
    LogCapture log;
    folder.Write("a.txt", "x");
    std::filesystem::create_directory(folder.Path() / "full");
    folder.Write("full/b.txt", "y");

    EXPECT_TRUE(Engine::File::Exists(folder.Path() / "a.txt"));
    EXPECT_TRUE(Engine::File::Delete(folder.Path() / "a.txt"));
    EXPECT_FALSE(Engine::File::Exists(folder.Path() / "a.txt"));
    // Deleting again succeeds: the result says that the file is gone, not that this call removed
    // it.
    EXPECT_TRUE(Engine::File::Delete(folder.Path() / "a.txt"));
    EXPECT_THAT(Describe(log.Lines()), ElementsAre());

    // Delete does not work recursively: a folder with something in it is refused and its contents
    // survive.
    EXPECT_FALSE(Engine::File::Delete(folder.Path() / "full"));
    EXPECT_TRUE(Engine::File::Exists(folder.Path() / "full" / "b.txt"));
    EXPECT_THAT(Describe(log.Lines()),
                ElementsAre("[error] Cannot delete " + (folder.Path() / "full").string() + ": Directory not empty"));
}

// A save killed between writing its temporary file and the rename leaves ".<name>.XXXXXX" behind; only those
// of the named file go.
TEST(FileRemoveStaleTemporaries, RemovesOnlyTheTemporaryFilesOfThatFile)
{
    TemporaryFolder folder;
    LogCapture log;
    folder.Write("save.txt", "kept");
    folder.Write(".save.txt.a1B2c3", "half written");
    folder.Write(".save.txt.Zz9Yy8", "");
    // The suffix must be exactly six characters; this one has eight.
    folder.Write(".save.txt.toolong1", "not ours");
    // A temporary file of "save.txt.bad". It also starts with ".save.txt.", so matching the prefix
    // alone would wrongly remove it.
    folder.Write(".save.txt.bad.a1B2c3", "of another file");
    folder.Write(".other.txt.a1B2c3", "of another file");
    folder.Write("save.txt.a1B2c3", "no leading dot");

    EXPECT_EQ(Engine::File::RemoveStaleTemporaries(folder.Path() / "save.txt"), 2);

    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(folder.Entries(), (Entries{"save.txt", ".save.txt.toolong1", ".save.txt.bad.a1B2c3", ".other.txt.a1B2c3",
                                         "save.txt.a1B2c3"}));
    EXPECT_EQ(folder.Read("save.txt"), "kept");
    EXPECT_EQ(Engine::File::RemoveStaleTemporaries(folder.Path() / "missing" / "save.txt"), 0)
        << "a missing folder has nothing to remove";
}

TEST(FileRotateIfLarger, MovesAFullFileAsideKeepingOneOlderFile)
{
    TemporaryFolder folder;
    const std::filesystem::path log = folder.Path() / "game.log";
    struct Row
    {
        const char* name;
        std::string contents;
        bool moved;
        Entries after;
        std::string older; // "game.log.1" afterwards
    };
    folder.Write("game.log.1", "oldest");
    // The rows share one folder and depend on their order: the second moves game.log away, which
    // is what leaves it missing for the third.
    for (const Row& row : {
             Row{"below the limit stays", std::string(9, 'a'), false, {"game.log", "game.log.1"}, "oldest"},
             Row{"at the limit moves, replacing the older file",
                 std::string(10, 'b'),
                 true,
                 {"game.log.1"},
                 std::string(10, 'b')},
             Row{"a missing file is nothing to move", "", false, {"game.log.1"}, std::string(10, 'b')},
         })
    {
        SCOPED_TRACE(row.name);
        // Empty contents mean that no file is written, so the last row tests a missing file and
        // not an empty one.
        if (!row.contents.empty())
        {
            folder.Write("game.log", row.contents);
        }

        // The limit is inclusive: with 10, a file of 9 bytes stays and one of 10 bytes moves.
        EXPECT_EQ(Engine::File::RotateIfLarger(log, 10), row.moved);

        EXPECT_EQ(folder.Entries(), row.after);
        EXPECT_EQ(folder.Read("game.log.1"), row.older);
    }
}

} // namespace
