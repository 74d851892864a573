/*
 * Checks how the device id is created, stored and recovered through the "device_id" file. Each
 * case points the data folder at a temporary folder, asks for the id, and compares the answer with
 * what the folder then holds. The log is captured as well, because a normal read or creation must
 * be silent while a bad file must be reported.
 */
#include "engine/io/DataFolder.h"
#include "engine/io/DeviceId.h"
#include "engine/io/LogCapture.h"
#include "engine/io/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace
{

// Accepts exactly 32 characters from 0-9 and a-f. Upper-case digits fail, and so does an empty
// string, through the length check.
bool IsWellFormed(const std::string& id)
{
    return id.size() == 32 &&
           std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Runs `body` with `folder` as the data folder.
template <typename Body>
void InDataFolder(const TemporaryFolder& folder, Body body)
{
    // The override is global, so it is cleared again after the body. A fatal assertion inside the
    // body only leaves the body, so the clearing still happens.
    Engine::DataFolder::SetOverride(folder.Path());
    body();
    Engine::DataFolder::ClearOverride();
}

TEST(DeviceId, IsMadeOnceAndKeptInTheDataFolder)
{
    LogCapture log;
    TemporaryFolder first;
    TemporaryFolder second;
    std::string firstId;
    InDataFolder(first,
                 [&]
                 {
                     firstId = Engine::DeviceId::Get();
                     EXPECT_TRUE(IsWellFormed(firstId)) << firstId;
                     EXPECT_EQ(first.Read("device_id"), firstId);
                     EXPECT_EQ(Engine::DeviceId::Get(), firstId) << "asking again gives the same id";
                 });
    // Getting a different id within the same process also shows that the id follows the current
    // data folder.
    InDataFolder(second, [&] { EXPECT_NE(Engine::DeviceId::Get(), firstId) << "another installation, another id"; });

    // A later run reads the id back instead of making a new one.
    TemporaryFolder kept;
    kept.Write("device_id", "0123456789abcdef0123456789abcdef");
    InDataFolder(kept, [&] { EXPECT_EQ(Engine::DeviceId::Get(), "0123456789abcdef0123456789abcdef"); });
    // Expects no lines at all, not merely no errors.
    EXPECT_THAT(Describe(log.Lines()), IsEmpty());
}

TEST(DeviceId, ABadFileIsReportedAndReplaced)
{
    struct Row
    {
        const char* name;
        std::string contents;
    };
    // Each row breaks one part of the format: 16 characters instead of 32, a newline that makes
    // 33, or a final "g" outside the hexadecimal range. The newline row shows that contents are
    // not trimmed before the check.
    const Row rows[] = {
        {"empty", ""},
        {"too short", "0123456789abcdef"},
        {"upper case", "0123456789ABCDEF0123456789ABCDEF"},
        {"trailing newline", "0123456789abcdef0123456789abcdef\n"},
        {"not hexadecimal", "0123456789abcdef0123456789abcdeg"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        LogCapture log;
        TemporaryFolder folder;
        folder.Write("device_id", row.contents);
        InDataFolder(folder,
                     [&]
                     {
                         const std::string id = Engine::DeviceId::Get();
                         EXPECT_TRUE(IsWellFormed(id)) << id;
                         EXPECT_EQ(folder.Read("device_id"), id) << "the new id replaces the bad one";
                     });
        // Fatal, because the next lines index the first entry. It also requires a bad file to be
        // reported exactly once.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Error);
        EXPECT_THAT(log.Lines()[0].text, HasSubstr((folder.Path() / "device_id").string()));
    }
}

} // namespace
