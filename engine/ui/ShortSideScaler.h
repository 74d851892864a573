#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

#include <glm/glm.hpp>

namespace Engine
{

class Canvas;

// Keeps a UI element the size it has at its canvas's reference resolution relative to the screen's short
// side, whatever the canvas's own scale: a thumb control authored for a portrait phone stays as wide as a
// thumb needs in a landscape or square window, where an Expand canvas shows it smaller. It sets its object's
// Transform local scale (x and y), so the element grows or shrinks about its pivot; put the pivot where the
// element must stay (its lower edge, for a control at the bottom of the screen).
//
// The scale is applied when it is enabled and after every frame's updates (LateUpdate), so a window resized
// during the frame is followed before the frame is drawn. Outside a canvas it leaves the scale alone.
class ShortSideScaler : public Behaviour
{
public:
    OUTPOST_FIELDS(ShortSideScaler);

    // (screen short side / reference short side) / the canvas's scale factor on that screen.
    static float ScaleFor(glm::vec2 screenPixels, const Canvas& canvas);

    // Sets the scale for the current screen (Input::screenSize).
    void Apply();

protected:
    void OnEnable() override;
    void LateUpdate() override;
};

} // namespace Engine
