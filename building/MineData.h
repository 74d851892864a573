#pragma once

// A mine: its arming and blast radius, whether an enemy has armed it (the fuse then burns), whether it is
// still live (false once it has blasted) and the fuse time left.
struct MineData
{
    float radius = 0.0f;
    bool mineActivated = false;
    bool enabled = true;
    float activationTime = 0.0f;
};
