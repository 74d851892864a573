#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

#include <glm/glm.hpp>

namespace Engine
{

class RectTransform;

// The base of everything the UI draws (images, texts): a colour and whether it takes pointers. It fills the
// RectTransform of its object; without one it has no place on the screen and takes no pointers.
class Graphic : public Behaviour
{
public:
    OUTPOST_FIELDS(Graphic, OUTPOST_FIELD(_color), OUTPOST_FIELD(_raycastTarget));

    // RGBA, each in [0, 1].
    glm::vec4 color() const { return _color; }
    void SetColor(glm::vec4 color) { _color = color; }
    float alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }

    // Whether pointers hit it (and stop at it). Pointers go to the top-most raycast target under them.
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    // The alpha it draws with: its colour's alpha times the canvas groups above it.
    float EffectiveAlpha() const;
    RectTransform* rectTransform() const;

private:
    glm::vec4 _color{1.0f};
    bool _raycastTarget = true;
};

} // namespace Engine
