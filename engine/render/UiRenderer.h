#pragma once

#include "engine/render/QuadBatch.h"

#include <glm/vec2.hpp>

#include <memory>

namespace Engine
{
class Font;
class GameObject;
class Graphic;
} // namespace Engine

namespace Engine::Detail
{

class GpuCache;
class ShaderProgram;

// Draws the screen-space UI over the frame: every enabled root Canvas on an active object, lowest sort order
// first, and inside a canvas its hierarchy depth first, so children draw over their parent and later
// siblings over earlier ones. Inactive objects and their children, disabled graphics and nested canvases
// that are switched off draw nothing.
//  - An Image is a quad of its colour over its RectTransform's screen rectangle, cut by its fill amount:
//    horizontal from the left, vertical from the bottom, radial clockwise from the top (a triangle fan).
//    A slider shows through the image on its fill rectangle, whose anchors follow its value.
//  - A Text draws its visible characters in the default font, one line per '\n', at its font size times the
//    pixels per unit of its rectangle (the canvas scale factor and the scales above it), placed in its
//    rectangle by its alignment.
//  - Alpha is the graphic's own times every canvas group above it; what ends at alpha 0 is skipped.
// Screen pixels (RectTransform::ScreenRect, origin bottom-left, for Input::screenSize) are stretched over the
// target, so a target of another size shows the same UI.
//
// Requires the GL context to be current while it lives.
class UiRenderer
{
public:
    // nullptr, with the compiler's logged error, when a shader does not build.
    static std::unique_ptr<UiRenderer> Create();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;
    ~UiRenderer();

    void Draw(GpuCache& cache, glm::ivec2 targetSize);

private:
    enum class Batch
    {
        None,
        Colour,
        Glyphs,
    };

    UiRenderer(std::unique_ptr<ShaderProgram> colour, std::unique_ptr<ShaderProgram> text);

    void DrawObject(const GameObject& object);
    // Images and texts; other graphics have nothing to draw. (The UI image shares its class name with the
    // renderer's pixel image, so this header names neither.)
    void AddGraphic(const Graphic& graphic);
    // Draws what is batched when the next quads need another program or texture.
    void Switch(Batch batch, const std::shared_ptr<Font>& font = nullptr);
    void Flush();

    std::unique_ptr<ShaderProgram> _colour;
    std::unique_ptr<ShaderProgram> _text;
    QuadBatch _quads;
    Batch _batch = Batch::None;
    std::shared_ptr<Font> _batchFont;
    GpuCache* _cache = nullptr; // during Draw
};

} // namespace Engine::Detail
