#pragma once

// The ally: how far from the hero she keeps.
struct AllyGirlData
{
    float playerOffset = 0.0f;
};
