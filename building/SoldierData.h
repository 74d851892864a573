#pragma once

#include <cstdint>

// Where a soldier is in its duty.
enum class SoldierState : int32_t
{
    moving = 0,   // walking to a post, or waiting for one
    shooting = 1, // standing at its post
};

// A hired soldier: its duty and the post it holds (an index into the soldier system's posts, -1 for none).
struct SoldierData
{
    SoldierState state = SoldierState::moving;
    int32_t pointIndex = -1;
};
