#pragma once

#include "engine/async/TaskScheduler.h"
#include "engine/core/Time.h"
#include "engine/io/DataFolder.h"
#include "engine/io/LogCapture.h"
#include "engine/io/TemporaryFolder.h"
#include "engine/scene/Frame.h"
#include "engine/scene/SceneManager.h"
#include "sdk/fakes/RecordingServices.h"
#include "services/InAppReview.h"
#include "simulation/state/SaveFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Every test starts from an empty scene, no tasks, a fresh data folder with a fresh save record, no review
// flow, every outside SDK replaced by its recording fake and the log captured.
class ServicesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetEngine();
        Engine::DataFolder::SetOverride(folder.Path());
        SaveFile::ResetInstanceForTests();
        InAppReview::ResetForTests();
    }

    void TearDown() override
    {
        ResetEngine();
        InAppReview::ResetForTests();
        SaveFile::ResetInstanceForTests();
        Engine::DataFolder::ClearOverride();
    }

    static void ResetEngine()
    {
        Engine::TaskScheduler::Main().CancelAll();
        Engine::SceneManager::Reset();
        Engine::Time::Reset();
    }

    static void StepFrames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Engine::Frame::Step(1.0f / 60.0f);
        }
    }

    // The warning and error lines so far, as "[level] text".
    std::vector<std::string> Problems() const
    {
        std::vector<std::string> problems;
        for (const std::string& line : Describe(log.Lines()))
        {
            if (!line.starts_with("[info]"))
            {
                problems.push_back(line);
            }
        }
        return problems;
    }

    TemporaryFolder folder;
    LogCapture log;
    Sdk::RecordingServices fakes;
};
