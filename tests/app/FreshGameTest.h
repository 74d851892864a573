#pragma once

#include "engine/io/DataFolder.h"
#include "engine/io/TemporaryFolder.h"

#include <gtest/gtest.h>

// A run of the game as the outpost command makes it, with the data folder in a temporary folder. The
// Application starts and ends the rest of the process-wide state fresh itself (the desktop SDK stand-ins,
// the save record, the suites, the clock), so each run in a test starts from the same state.
class FreshGameTest : public ::testing::Test
{
protected:
    void SetUp() override { Engine::DataFolder::SetOverride(data.Path()); }
    void TearDown() override { Engine::DataFolder::ClearOverride(); }

    TemporaryFolder data;
};
