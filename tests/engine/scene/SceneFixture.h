#pragma once

#include "engine/app/Runtime.h"
#include "engine/async/TaskScheduler.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <cassert>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Starts every test on an Engine::Runtime of its own (an empty scene, a fresh clock, no tasks and no tweens;
// the runtime's frame loop runs the frames) and captures the error log.
class SceneFixture : public ::testing::Test
{
protected:
    // The world's fixed step: a frame this long runs exactly one FixedUpdate.
    static constexpr float kFixedStep = 1.0f / 50.0f;
    // A frame shorter than the fixed step (a fast phone's): two in a row bring no fixed step due, so a test
    // of the other phases sees no FixedUpdate.
    static constexpr float kShortFrame = 1.0f / 128.0f;

    void SetUp() override { ResetEngine(); }

    void TearDown() override { _runtime.reset(); }

    // A new runtime in place of the old one: the state SetUp leaves, for the next row of a table.
    void ResetEngine()
    {
        _runtime.reset();
        _runtime.emplace(Engine::RuntimeOptions{.randomSeed = 1,
                                                .logSink = [this](Engine::LogLevel level, std::string_view message)
                                                {
                                                    if (level == Engine::LogLevel::Error)
                                                    {
                                                        errors.emplace_back(message);
                                                    }
                                                }});
    }

    static Engine::Runtime& runtime()
    {
        Engine::Runtime* current = Engine::Runtime::Current();
        assert(current != nullptr && "the fixture's runtime lives from SetUp to TearDown");
        return *current;
    }

    // One frame of the engine's frame loop, `seconds` of real time. Fixed steps come due from the frame
    // time, as in the game: one per kFixedStep.
    static void StepFrame(float seconds) { runtime().Step(seconds); }

    // The errors logged so far that contain `text`.
    int ErrorsContaining(std::string_view text) const
    {
        int count = 0;
        for (const std::string& error : errors)
        {
            count += error.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    std::vector<std::string> errors;

private:
    std::optional<Engine::Runtime> _runtime;
};
