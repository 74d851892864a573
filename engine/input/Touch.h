#pragma once

#include <glm/glm.hpp>

namespace Engine
{

// Where a pointer is in its life, as seen during one frame.
enum class TouchPhase
{
    Began,      // went down since the last frame
    Moved,      // held, and moved since the last frame
    Stationary, // held, and did not move
    Ended,      // lifted since the last frame; the pointer is gone in the next frame
};

// One pointer (a finger, or the mouse's left button) during the current frame.
// Positions are screen pixels with the origin at the bottom-left corner and y growing upwards, the same space
// the UI lays its rectangles out in.
struct Touch
{
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f}; // movement since the last frame; zero in the frame it began
    TouchPhase phase = TouchPhase::Began;
};

} // namespace Engine
