#pragma once

#include "engine/io/DataFolder.h"
#include "engine/io/TemporaryFolder.h"
#include "harness/FreshGameState.h"

#include <gtest/gtest.h>

// A run of the game as the outpost command makes it: the desktop SDK stand-ins, the data folder in a temporary
// folder, and a fresh save record, suite and clock before and after.
class FreshGameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Fresh();
        Engine::DataFolder::SetOverride(data.Path());
    }
    void TearDown() override
    {
        Fresh();
        Engine::DataFolder::ClearOverride();
    }
    static void Fresh() { ResetGameState(); }

    TemporaryFolder data;
};
