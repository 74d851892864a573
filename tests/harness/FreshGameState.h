#pragma once

// Puts the process-wide state of the game back to a fresh start: the desktop SDK stand-ins, their recorded
// state, a new save record and the clock. Only the game's own types: the tests and the benchmarks use it.

#include "engine/core/Time.h"
#include "sdk/Services.h"
#include "sdk/TamberAds.h"
#include "sdk/TamberAnalytics.h"
#include "simulation/state/SaveFile.h"

inline void ResetGameState()
{
    Sdk::Services::UseDesktop();
    TamberAds::Reset();
    TamberAnalytics::Reset();
    SaveFile::ResetInstanceForTests();
    Engine::Time::Reset();
}
