#include "FreshGameTest.h"
#include "GameStateHash.h"

#include "app/Application.h"
#include "engine/io/DataFolder.h"
#include "flow/GameManager.h"
#include "harness/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// The first level played headless, from the start tap to its end, by the scripted player with one fixed seed:
// the same input must give the same game, frame for frame. The state is hashed every few seconds of play, so a
// difference shows when it starts, and the end hash is kept beside this file so a change of gameplay is seen.
class Determinism : public FreshGameTest
{
protected:
    static constexpr float kFrame = 1.0f / 30.0f;
    static constexpr int kMaxFrames = 30 * 60 * 10; // a level lasts a few minutes
    static constexpr int kFramesPerSample = 30 * 5; // every 5 s of play
    static constexpr uint32_t kSeed = 20261226;
    // Set to 1 to print the end hash, for refreshing the golden file after a change of gameplay.
    static constexpr const char* kPrintVariable = "OUTPOST_PRINT_DETERMINISM";

    struct Trace
    {
        std::vector<uint64_t> samples; // after every kFramesPerSample frames of play, then at the end
        bool decided = false;
        float seconds = 0.0f; // game time played since the start tap
    };

    // Plays the level in the game's current data folder, `dataFolder`.
    static Trace Play(const std::filesystem::path& dataFolder)
    {
        ApplicationOptions options;
        options.firstScene = 1;
        options.randomSeed = kSeed;
        Application app(options);
        EXPECT_EQ(app.Start(), "");
        Trace trace;
        ScriptedPlayer player;
        if (!player.PlayUntilStarted(app, kFrame, kMaxFrames))
        {
            ADD_FAILURE() << "the start screen was never tapped";
            return trace;
        }
        Engine::EntityManager& entities = app.world().Entities();
        for (int frame = 1; frame <= kMaxFrames && !trace.decided; ++frame)
        {
            player.Play(entities);
            app.Step(kFrame);
            trace.seconds += kFrame;
            const Managers::GameManager* game = Managers::GameManager::instance.Get();
            trace.decided = game != nullptr && game->finish();
            if (frame % kFramesPerSample == 0 || trace.decided)
            {
                trace.samples.push_back(GameStateHash::Of(entities, dataFolder));
            }
        }
        return trace;
    }

    static std::filesystem::path GoldenFile()
    {
        return std::filesystem::path(OUTPOST_SOURCE_DIR) / "tests" / "app" / "determinism_golden.txt";
    }

    // The hash on the golden file's first line that is neither empty nor a note ('#').
    static std::string ReadGolden()
    {
        std::ifstream in(GoldenFile());
        for (std::string line; std::getline(in, line);)
        {
            if (!line.empty() && line[0] != '#')
            {
                return line;
            }
        }
        return "";
    }

    static std::string Hex(uint64_t value)
    {
        std::ostringstream text;
        text << "0x" << std::hex << std::setw(16) << std::setfill('0') << value;
        return text.str();
    }
};

TEST_F(Determinism, TheFirstLevelPlaysTheSameEveryTimeAndAsTheGoldenRun)
{
    const Trace first = Play(data.Path());
    ASSERT_TRUE(first.decided) << "undecided after " << first.seconds << " s";

    // A second game in the same process; its Application starts from the same fresh state as the first.
    TemporaryFolder secondData;
    Engine::DataFolder::SetOverride(secondData.Path());
    const Trace second = Play(secondData.Path());

    const size_t common = std::min(first.samples.size(), second.samples.size());
    for (size_t i = 0; i < common; ++i)
    {
        ASSERT_EQ(Hex(second.samples[i]), Hex(first.samples[i]))
            << "the runs part within " << static_cast<float>((i + 1) * kFramesPerSample) * kFrame << " s of play";
    }
    ASSERT_EQ(second.samples.size(), first.samples.size())
        << "the runs lasted " << first.seconds << " s and " << second.seconds << " s";

    const std::string end = Hex(first.samples.back());
    const char* print = std::getenv(kPrintVariable);
    if (print != nullptr && std::strcmp(print, "1") == 0)
    {
        std::cout << "end hash after " << first.seconds << " s of play (" << first.samples.size()
                  << " samples): " << end << "\n";
    }
    EXPECT_EQ(end, ReadGolden()) << "the first level no longer plays as the golden run (" << GoldenFile().string()
                                 << "); if gameplay changed on purpose, put the new value there";
}

} // namespace
