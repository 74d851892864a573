/*
 * Steps a breathing object frame by frame and compares its local scale with values worked out by
 * hand. Each test writes its own breather template, spawns it and reads the scale after known
 * frame counts. With linear easing the scale moves 0.1 per frame between 2 and 2.4, so any frame
 * can be predicted. One test covers repeat counts with game time stopped, the other switching the
 * object off and on.
 */
#include "AnimationTestSupport.h"

#include "engine/core/Time.h"
#include "flow/BreathTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{

// An eighth of a second: a 0.5 s half-pulse takes four frames.
constexpr float kFrame = 1.0f / 8.0f;

// A 2-unit object that breathes linearly up to 120 %, 2.4.
Engine::GameObject* SpawnBreather(AnimationGame& game, bool onEnable, int repeats)
{
    // The repeat count and the flag are spliced into the JSON text. The flag is spelled out
    // because JSON needs true or false, where std::to_string would give 1 or 0.
    game.content().Write(
        "templates/breather.json",
        std::string(R"({"name": "Marker", "scale": [2, 2, 2], "components": [{"type": "BreathTransform",
                             "_scalePercent": 120, "_scaleDuration": 0.5, "_easeType": "Linear", "_repeats": )") +
            std::to_string(repeats) + R"(, "_onEnable": )" + (onEnable ? "true" : "false") + "}]}");
    return AnimationGame::Spawn("breather");
}

void ExpectScale(const Engine::GameObject& object, float expected, const std::string& when)
{
    const glm::vec3 scale = object.transform().localScale();
    EXPECT_NEAR(scale.x, expected, 1e-5f) << when;
    EXPECT_NEAR(scale.y, expected, 1e-5f) << when;
    EXPECT_NEAR(scale.z, expected, 1e-5f) << when;
}

TEST(BreathTransformPulse, SwellsAndShrinksOnRealTimeForItsRepeats)
{
    struct Row
    {
        const char* name;
        bool onEnable;
        // Counts half-pulses, not full breaths: 2 is one swell and one shrink, 3 ends swollen, -1
        // never ends.
        int repeats;
        std::vector<std::pair<int, float>> scaleAfterFrames; // cumulative frames -> scale
    };
    const Row rows[] = {
        {"endless", true, -1, {{2, 2.2f}, {4, 2.4f}, {6, 2.2f}, {8, 2.0f}, {12, 2.4f}, {16, 2.0f}}},
        {"two halves, then at rest", true, 2, {{4, 2.4f}, {8, 2.0f}, {12, 2.0f}}},
        {"three halves end at the peak", true, 3, {{8, 2.0f}, {12, 2.4f}, {20, 2.4f}}},
        {"started once before the first frame", false, -1, {{2, 2.2f}, {4, 2.4f}, {8, 2.0f}}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        AnimationGame game(kFrame);
        Engine::GameObject* marker = SpawnBreather(game, row.onEnable, row.repeats);
        ASSERT_NE(marker, nullptr);
        // Paused game: the pulse runs on real time.
        Engine::Time::SetTimeScale(0.0f);
        int frames = 0;
        for (const auto& [after, scale] : row.scaleAfterFrames)
        {
            // The table holds running totals, so only the difference is stepped: for 8 after 4,
            // four more frames.
            game->StepFrames(after - frames);
            frames = after;
            ExpectScale(*marker, scale, "after " + std::to_string(after) + " frames");
        }
        EXPECT_TRUE(game->errors().empty()) << game->errors()[0];
    }
}

TEST(BreathTransformPulse, RestartsFromTheInitialScaleEachTimeTheObjectComesBack)
{
    AnimationGame game(kFrame);
    Engine::GameObject* marker = SpawnBreather(game, true, -1);
    ASSERT_NE(marker, nullptr);
    game->StepFrames(3);
    ExpectScale(*marker, 2.3f, "mid-swell");

    marker->SetActive(false);
    // No frame is stepped in between, so switching off must itself put the scale back from 2.3 to
    // 2.
    ExpectScale(*marker, 2.0f, "switched off");
    game->StepFrames(4);
    ExpectScale(*marker, 2.0f, "off for a while");

    // From 2, not from where it was switched off, and still up to 2.4.
    marker->SetActive(true);
    ExpectScale(*marker, 2.0f, "switched on");
    game->StepFrames(2);
    ExpectScale(*marker, 2.2f, "swelling again");
    game->StepFrames(2);
    ExpectScale(*marker, 2.4f, "the same peak");
}

} // namespace
