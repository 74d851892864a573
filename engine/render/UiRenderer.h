#pragma once

#include "engine/render/QuadBatch.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include <functional>
#include <memory>

namespace Engine
{
class Font;
class GameObject;
class Graphic;
class MeshRenderer;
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
//  - An image on a control (a button, a slider) that takes no taps, by its own switch or a canvas group above
//    it, is drawn at half its brightness, so a player sees which controls work.
//  - A MeshRenderer inside the canvas (a hero model on a shop panel) is a model on the UI, drawn in its place
//    in the hierarchy: its pose below the nearest RectTransform at or above it is in that rectangle's units
//    (so the rectangle's Transform scale says how many units a metre is, and its rotation turns the model),
//    placed at the rectangle's pivot on the screen and seen as the scene's camera sees the world, looking
//    along +Z (so a model turned half round, to face -Z, faces the player). Models are depth-tested among
//    themselves only; UI drawn after a model covers it. The scene pass leaves them out.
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

    // Draws one model on the UI with its model matrix (screen pixels, y up, z away from the viewer) and the
    // view-projection of the UI's models. It is called with depth testing and writing on and blending off,
    // and may change culling; the UI's own state is set again after it.
    using MeshDrawer =
        std::function<void(const MeshRenderer& renderer, const glm::mat4& model, const glm::mat4& viewProjection)>;

    void Draw(GpuCache& cache, glm::ivec2 targetSize, const MeshDrawer& drawMesh);

private:
    enum class Batch
    {
        None,
        Colour,
        Glyphs,
    };

    UiRenderer(std::unique_ptr<ShaderProgram> colour, std::unique_ptr<ShaderProgram> text);

    void DrawObject(const GameObject& object);
    void DrawModel(const MeshRenderer& renderer);
    // The model matrix of a MeshRenderer inside a canvas, as described above; the identity when no
    // RectTransform is at or above it.
    static glm::mat4 ModelOnUi(const MeshRenderer& renderer);
    void SetUiState() const;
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
    GpuCache* _cache = nullptr;            // during Draw
    const MeshDrawer* _drawMesh = nullptr; // during Draw
    glm::mat4 _modelViewProjection{1.0f};  // during Draw
    bool _depthCleared = false;            // during Draw: the scene's depth is gone once a model draws
};

} // namespace Engine::Detail
