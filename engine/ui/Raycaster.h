#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace Engine
{

class Canvas;
class Graphic;

// A raycast target under a point. The pointers are for immediate use: they are not kept anywhere.
struct RaycastHit
{
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr; // the root canvas it belongs to
};

// Finds the UI under a screen point. A graphic is a target when it is enabled on an active object under an
// enabled root canvas, has raycastTarget set, no canvas group at or above it has blocksRaycasts off, and its
// screen rectangle contains the point. The order is the draw order reversed: higher canvas sort order first,
// then inside a canvas later siblings before earlier ones and children before their parent.
class Raycaster
{
public:
    // Every target under the point, the top-most first.
    static std::vector<RaycastHit> RaycastAll(glm::vec2 screenPoint);
    // The top-most target under the point, or nullptr.
    static Graphic* RaycastTop(glm::vec2 screenPoint);
};

} // namespace Engine
