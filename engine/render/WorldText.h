#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Engine
{

class Font;

// A line of text in the world that always faces the camera (damage numbers, labels over characters),
// centred on its object's position. Drawn after the opaque objects, blended over them. Content authors the
// text, its size and colour; authored texts draw with the default font.
class WorldText : public Behaviour
{
public:
    std::string text;
    // Height of the line in metres, multiplied by the object's world scale (x), so scale tweens grow and
    // shrink the text.
    float size = 0.5f;
    glm::vec4 color{1.0f};
    // nullptr draws with Font::Default().
    std::shared_ptr<Font> font;

    OUTPOST_FIELDS(WorldText, OUTPOST_FIELD(text), OUTPOST_FIELD(size, AtLeast(0)), OUTPOST_FIELD(color));

    // The texts that draw this frame, in the order they were enabled.
    static const std::vector<WorldText*>& ActiveTexts();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine
