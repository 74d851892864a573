/*
 * Runs the whole application against a temporary copy of the shipped content in which one piece of
 * text has been swapped, and checks what `Start` returns: an empty string when the game starts,
 * otherwise the refusal text. Each row of the table gets its own content copy, data folder and
 * `Application`, so an edit made for one row can't reach the next. The order matters: the edit and
 * the data folder override both come before `Start`, which is the call under test.
 */
#include "app/Application.h"
#include "engine/io/DataFolder.h"
#include "engine/io/TemporaryFolder.h"
#include "engine/scene/SceneManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{

using ::testing::HasSubstr;

// The shipped content with one file changed, so one mistake is met where the game would meet it.
class ShippedContentCopy
{
public:
    ShippedContentCopy()
    {
        std::filesystem::copy(OUTPOST_CONTENT_DIR, _folder.Path(), std::filesystem::copy_options::recursive);
    }

    const std::filesystem::path& Path() const { return _folder.Path(); }

    // Replaces the first `from` in the file with `to`; false when the file does not hold it.
    bool Replace(const std::string& file, const std::string& from, const std::string& to) const
    {
        const std::filesystem::path path = _folder.Path() / file;
        std::ifstream in(path, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A file that can't be opened reads as empty text, so a wrong path also ends in false
        // here.
        const size_t at = text.find(from);
        if (at == std::string::npos)
        {
            return false;
        }
        // An empty `to` deletes the match, which is how the shop zone row removes its whole
        // `_prices` entry.
        text.replace(at, from.size(), to);
        // The unnamed stream is destroyed at the end of this statement, so the text is flushed and
        // the file closed before the caller starts the game on it.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        return true;
    }

private:
    TemporaryFolder _folder;
};

struct LevelMistake
{
    const char* name;
    std::string file;
    std::string from;
    std::string to;
    std::string expected; // empty: the content is fine and the game starts
};

// A level that can never do what its content says is refused when the content loads, with its file, entry or
// object and field named; the limits themselves are fine.
TEST(LevelContent, ALevelThatCannotWorkAsAuthoredIsRefusedWhenTheContentLoads)
{
    const std::string level = "templates/levels/level1.json";
    // Rows pair a limit with the first value beyond it: with 6 subwaves a review at 6 starts and 7
    // is refused; a route of 2 points starts and 1 is refused. List positions in the messages
    // count from zero, so level4.json is `levels[3]`.
    const std::vector<LevelMistake> cases{
        {"the review at the last subwave", level, R"("reviewWave": 5)", R"("reviewWave": 6)", ""},
        {"the review past the last subwave", level, R"("reviewWave": 5)", R"("reviewWave": 7)",
         "assets/levels/level_list.json: field \"_levelData[0].levels[0]\": the review subwave 7 of "
         "templates/levels/level1.json is past the last subwave (6) of assets/levels/level1_waves.json"},
        {"the review of a later level past its last subwave", "templates/levels/level4.json", R"("reviewWave": 7)",
         R"("reviewWave": 9)",
         "assets/levels/level_list.json: field \"_levelData[0].levels[3]\": the review subwave 9 of "
         "templates/levels/level4.json is past the last subwave (8) of assets/levels/level4_waves.json"},
        {"a car route of one point", level,
         R"("_waypoints": ["#CarRoute/P0", "#CarRoute/P1", "#CarRoute/P2", "#CarRoute/P3"])",
         R"("_waypoints": ["#CarRoute/P0"])",
         "assets/levels/level_list.json: field \"_levelData[0].levels[0]\": the car route of \"Car\" in "
         "templates/levels/level1.json has 1 point(s); the car needs at least 2"},
        {"a car route of two points", level,
         R"("_waypoints": ["#CarRoute/P0", "#CarRoute/P1", "#CarRoute/P2", "#CarRoute/P3"])",
         R"("_waypoints": ["#CarRoute/P0", "#CarRoute/P2"])", ""},
        {"a shop zone without a price table", level, R"("_prices": "asset:shops/general_prices",)", "",
         "templates/levels/level1.json: object \"Level1/ShopZones/General\": component \"ShopZoneController\": "
         "field \"_prices\": expected a reference \"asset:<path>\", got nothing"},
    };
    for (const LevelMistake& row : cases)
    {
        SCOPED_TRACE(row.name);
        ShippedContentCopy content;
        // Without this stop, a row whose `from` no longer matches the shipped text would run on
        // unchanged content, and the rows that expect a normal start would pass while testing
        // nothing.
        ASSERT_TRUE(content.Replace(row.file, row.from, row.to)) << row.file << " holds no " << row.from;
        TemporaryFolder data;
        Engine::DataFolder::SetOverride(data.Path());
        // Declared after both folders, so it is destroyed before them.
        Application app({.contentRoot = content.Path(), .firstScene = 0, .randomSeed = 1});

        const std::string refused = app.Start();

        Engine::DataFolder::ClearOverride();
        if (row.expected.empty())
        {
            EXPECT_EQ(refused, "");
        }
        else
        {
            EXPECT_THAT(refused, HasSubstr("Outpost does not start"));
            // A substring match, so the refusal may carry other text around the expected message.
            EXPECT_THAT(refused, HasSubstr(row.expected));
            EXPECT_EQ(Engine::SceneManager::activeScene().buildIndex(), -1) << "no scene is loaded";
        }
    }
}

} // namespace
