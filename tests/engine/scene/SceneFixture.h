#pragma once

#include "engine/async/TaskScheduler.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

// Starts every test from an empty scene, a fresh clock, no tasks and no tweens, and captures the error log.
class SceneFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetEngine();
        Engine::Log::SetSink(
            [this](Engine::LogLevel level, std::string_view message)
            {
                if (level == Engine::LogLevel::Error)
                {
                    errors.emplace_back(message);
                }
            });
    }

    void TearDown() override
    {
        ResetEngine();
        Engine::Log::SetSink(nullptr);
    }

    static void ResetEngine()
    {
        Engine::TaskScheduler::Main().CancelAll();
        Engine::TweenManager::Main().KillAll();
        Engine::SceneManager::Reset();
        Engine::Time::Reset();
    }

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
};
