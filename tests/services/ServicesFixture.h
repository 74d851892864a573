#pragma once

#include "engine/app/Runtime.h"
#include "engine/async/TaskScheduler.h"
#include "engine/core/Time.h"
#include "engine/io/DataFolder.h"
#include "engine/io/LogCapture.h"
#include "engine/io/TemporaryFolder.h"
#include "engine/scene/SceneManager.h"
#include "sdk/fakes/RecordingServices.h"
#include "services/InAppReview.h"
#include "simulation/state/SaveFile.h"

#include <gtest/gtest.h>

#include <cassert>
#include <optional>
#include <string>
#include <vector>

// Every test starts on an Engine::Runtime of its own (an empty scene, no tasks, the data folder in a fresh
// temporary folder; its frame loop runs the frames), with a fresh save record, no review flow, every outside
// SDK replaced by its recording fake and the log captured. The services are tested without the game, so the
// fixture puts back only the game state they touch: the save record and the review flow.
class ServicesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetEngine();
        SaveFile::ResetInstanceForTests();
        InAppReview::ResetForTests();
    }

    void TearDown() override
    {
        runtime.reset();
        InAppReview::ResetForTests();
        SaveFile::ResetInstanceForTests();
    }

    // A new runtime in place of the old one, for the next row of a table.
    void ResetEngine()
    {
        runtime.reset();
        runtime.emplace(Engine::RuntimeOptions{.dataFolder = folder.Path(), .randomSeed = 1});
    }

    static void StepFrames(int count)
    {
        Engine::Runtime* current = Engine::Runtime::Current();
        assert(current != nullptr && "the fixture's runtime lives from SetUp to TearDown");
        for (int i = 0; i < count; ++i)
        {
            current->Step(1.0f / 60.0f);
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
    std::optional<Engine::Runtime> runtime;
};
