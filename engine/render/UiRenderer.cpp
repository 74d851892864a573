#include "engine/render/UiRenderer.h"

#include "engine/input/Input.h"
#include "engine/render/Font.h"
#include "engine/render/Gl.h"
#include "engine/render/GpuCache.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShaderSources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Detail
{

namespace
{

// Flat colour for UI quads: the vertex colour as it is (the quad vertex shader passes it on). GLSL ES 3.00,
// like the built-in shaders.
constexpr const char* kUiColourFragment = R"(#version 300 es
precision mediump float;
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
void main()
{
    fragColor = vColor;
}
)";

constexpr float kTau = 6.2831853f;

// Half the depth range of the UI's models, in pixels: far more than any model on a panel is deep, and
// still fine-grained in a 24-bit depth buffer.
constexpr float kModelDepthPixels = 100000.0f;

glm::vec3 At(glm::vec2 point)
{
    return {point, 0.0f};
}

// Corners of a screen rectangle (y up) in the batch's order: top-left, top-right, bottom-right, bottom-left.
std::array<glm::vec3, 4> Corners(glm::vec2 min, glm::vec2 max)
{
    return {At({min.x, max.y}), At(max), At({max.x, min.y}), At(min)};
}

// The point where a ray from the centre of the square [-1, 1]² leaves it, `angle` radians clockwise from
// straight up. The radial fill sweeps in this square and is stretched over the image, so a quarter fill always
// ends in a corner.
glm::vec2 SquareEdge(float angle)
{
    const glm::vec2 direction(std::sin(angle), std::cos(angle));
    return direction / std::max(std::abs(direction.x), std::abs(direction.y));
}

// The filled part of a radial image as a fan around its centre: from straight up, through every corner the
// sweep passes, to where the sweep ends.
std::vector<glm::vec2> RadialOutline(float fill)
{
    const float end = kTau * fill;
    std::vector<glm::vec2> outline{SquareEdge(0.0f)};
    for (float corner : {0.125f, 0.375f, 0.625f, 0.875f})
    {
        if (corner * kTau < end)
        {
            outline.push_back(SquareEdge(corner * kTau));
        }
    }
    outline.push_back(SquareEdge(end));
    return outline;
}

// Splits on '\n'; an empty text is one empty line. The lines point into `text`, so it must outlive them.
std::vector<std::string_view> Lines(const std::string& text)
{
    const std::string_view view(text);
    std::vector<std::string_view> lines;
    for (size_t start = 0;;)
    {
        const size_t end = view.find('\n', start);
        lines.push_back(view.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
        {
            return lines;
        }
        start = end + 1;
    }
}

// A temporary text would be gone before its lines are drawn.
std::vector<std::string_view> Lines(std::string&& text) = delete;

// 0 left, 1 centre, 2 right; and 0 upper, 1 middle, 2 lower.
int Column(TextAlignment alignment)
{
    return static_cast<int>(alignment) % 3;
}

int Row(TextAlignment alignment)
{
    return static_cast<int>(alignment) / 3;
}

// Switched off when its own canvas is disabled (a root canvas that is off is not walked at all).
bool CanvasOff(const GameObject& object)
{
    const Canvas* canvas = object.GetComponent<Canvas>();
    return canvas != nullptr && !canvas->enabled();
}

// A control that takes no taps (its own switch or a canvas group above it) shows it: its own images darken.
constexpr float kNotInteractableShade = 0.5f;

bool OnControlThatTakesNoTaps(const Image& image)
{
    for (const Selectable* control : image.gameObject().GetComponents<Selectable>())
    {
        if (control->isActiveAndEnabled() && !control->IsInteractable())
        {
            return true;
        }
    }
    return false;
}

void AddImageQuads(QuadBatch& quads, const Image& image)
{
    const RectTransform* rectTransform = image.rectTransform();
    glm::vec4 colour = image.color();
    colour.a = image.EffectiveAlpha();
    if (OnControlThatTakesNoTaps(image))
    {
        colour = glm::vec4(glm::vec3(colour) * kNotInteractableShade, colour.a);
    }
    if (rectTransform == nullptr || colour.a <= 0.0f)
    {
        return;
    }
    const Rect rect = rectTransform->ScreenRect();
    const float fill = image.fillMethod() == FillMethod::None ? 1.0f : image.fillAmount();
    if (rect.width() <= 0.0f || rect.height() <= 0.0f || fill <= 0.0f)
    {
        return;
    }
    switch (image.fillMethod())
    {
    case FillMethod::None:
        quads.Add(Corners(rect.min, rect.max), {}, {}, colour);
        break;
    case FillMethod::Horizontal:
        quads.Add(Corners(rect.min, {rect.min.x + rect.width() * fill, rect.max.y}), {}, {}, colour);
        break;
    case FillMethod::Vertical:
        quads.Add(Corners(rect.min, {rect.max.x, rect.min.y + rect.height() * fill}), {}, {}, colour);
        break;
    case FillMethod::Radial360:
    {
        const glm::vec2 centre = rect.center();
        const glm::vec2 half = rect.size() * 0.5f;
        const std::vector<glm::vec2> outline = RadialOutline(fill);
        for (size_t i = 0; i + 1 < outline.size(); ++i)
        {
            // A triangle as a quad whose last two corners coincide.
            const glm::vec3 a = At(centre + outline[i] * half);
            const glm::vec3 b = At(centre + outline[i + 1] * half);
            quads.Add({At(centre), a, b, b}, {}, {}, colour);
        }
        break;
    }
    }
}

void AddTextQuads(QuadBatch& quads, const Text& text, const Font& font)
{
    const RectTransform* rectTransform = text.rectTransform();
    glm::vec4 colour = text.color();
    colour.a = text.EffectiveAlpha();
    if (rectTransform == nullptr || colour.a <= 0.0f || text.text().empty())
    {
        return;
    }
    // Canvas units to pixels, with the scales of the text's own rectangle and of everything above it.
    const glm::vec3 ownScale = rectTransform->transform().localScale();
    const float size = text.fontSize() * rectTransform->pixelsPerUnit().y * ownScale.y;
    if (!(size > 0.0f))
    {
        return;
    }
    const Rect rect = rectTransform->ScreenRect();
    // The lines view this string, so it must outlive them (a temporary would leave long texts dangling).
    const std::string visible = text.VisibleText();
    const std::vector<std::string_view> lines = Lines(visible);
    const float blockHeight = size * static_cast<float>(lines.size());
    const float tops[] = {rect.max.y, rect.center().y + blockHeight * 0.5f, rect.min.y + blockHeight};
    const float top = tops[Row(text.alignment())];

    for (size_t i = 0; i < lines.size(); ++i)
    {
        const float width = font.Measure(lines[i], size).x;
        const float lefts[] = {rect.min.x, rect.center().x - width * 0.5f, rect.max.x - width};
        // Whole pixels keep the glyphs as sharp as the atlas allows.
        const glm::vec2 origin(std::round(lefts[Column(text.alignment())]),
                               std::round(top - size * static_cast<float>(i)));
        for (const GlyphQuad& glyph : font.Layout(lines[i], size))
        {
            // Layout runs y down from the line's top; the screen runs y up.
            const glm::vec2 topLeft = origin + glm::vec2(glyph.min.x, -glyph.min.y);
            const glm::vec2 bottomRight = origin + glm::vec2(glyph.max.x, -glyph.max.y);
            quads.Add({At(topLeft), At({bottomRight.x, topLeft.y}), At(bottomRight), At({topLeft.x, bottomRight.y})},
                      glyph.uvMin, glyph.uvMax, colour);
        }
    }
}

} // namespace

std::unique_ptr<UiRenderer> UiRenderer::Create()
{
    auto colour = ShaderProgram::Create("ui colour", ShaderSources::kQuadVertex, kUiColourFragment);
    auto text = ShaderProgram::Create("ui text", ShaderSources::kQuadVertex, ShaderSources::kTextFragment);
    if (!colour || !text)
    {
        return nullptr;
    }
    return std::unique_ptr<UiRenderer>(new UiRenderer(std::move(colour), std::move(text)));
}

UiRenderer::UiRenderer(std::unique_ptr<ShaderProgram> colour, std::unique_ptr<ShaderProgram> text)
    : _colour(std::move(colour)), _text(std::move(text))
{
}

UiRenderer::~UiRenderer() = default;

void UiRenderer::Draw(GpuCache& cache, glm::ivec2 targetSize, const MeshDrawer& drawMesh)
{
    const std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder();
    if (canvases.empty())
    {
        return;
    }
    glm::vec2 screen = Input::screenSize();
    if (!(screen.x > 0.0f && screen.y > 0.0f))
    {
        screen = glm::vec2(targetSize);
    }
    const glm::mat4 pixels = glm::ortho(0.0f, screen.x, 0.0f, screen.y);
    _colour->Use();
    _colour->SetViewProjection(pixels);
    _text->Use();
    _text->SetViewProjection(pixels);
    _text->SetAtlasUnit();
    SetUiState();

    _cache = &cache;
    _drawMesh = &drawMesh;
    // The player looks at the UI as the scene's camera looks at the world, along +Z: the z axis is flipped,
    // as the camera's view flips it, so meshes keep their winding and a model faces the player turned to -Z.
    _modelViewProjection = glm::ortho(0.0f, screen.x, 0.0f, screen.y, -kModelDepthPixels, kModelDepthPixels) *
                           glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
    _depthCleared = false;
    for (const Canvas* canvas : canvases)
    {
        DrawObject(canvas->gameObject());
    }
    Flush();
    _cache = nullptr;
    _drawMesh = nullptr;
}

glm::mat4 UiRenderer::ModelOnUi(const MeshRenderer& renderer)
{
    // The pose below the rectangle, built up from the model's own transform.
    glm::mat4 below(1.0f);
    for (const Transform* t = &renderer.transform(); t != nullptr; t = t->parent())
    {
        if (const RectTransform* rect = t->gameObject().GetComponent<RectTransform>())
        {
            const Rect screen = rect->ScreenRect();
            const glm::vec2 pivot = screen.min + screen.size() * rect->pivot();
            const glm::vec2 pixels = rect->pixelsPerUnit() * glm::vec2(t->localScale());
            const glm::mat4 placed = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(pivot, 0.0f)),
                                                glm::vec3(pixels.x, pixels.y, pixels.x));
            return placed * glm::mat4_cast(t->localRotation()) * below;
        }
        const glm::mat4 local = glm::scale(
            glm::translate(glm::mat4(1.0f), t->localPosition()) * glm::mat4_cast(t->localRotation()), t->localScale());
        below = local * below;
    }
    return glm::mat4(1.0f);
}

void UiRenderer::SetUiState() const
{
    Gl::glDisable(GL_DEPTH_TEST);
    Gl::glDisable(GL_CULL_FACE);
    Gl::glEnable(GL_BLEND);
    Gl::glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    Gl::glDepthMask(GL_FALSE);
}

void UiRenderer::DrawModel(const MeshRenderer& renderer)
{
    if (_drawMesh == nullptr || !*_drawMesh)
    {
        return;
    }
    // What is batched lies under the model.
    Flush();
    Gl::glEnable(GL_DEPTH_TEST);
    Gl::glDepthFunc(GL_LESS);
    Gl::glDepthMask(GL_TRUE);
    Gl::glDisable(GL_BLEND);
    if (!_depthCleared)
    {
        // The scene's depth would hide models behind whatever the world has near the camera.
        Gl::glClear(GL_DEPTH_BUFFER_BIT);
        _depthCleared = true;
    }
    (*_drawMesh)(renderer, ModelOnUi(renderer), _modelViewProjection);
    SetUiState();
}

void UiRenderer::DrawObject(const GameObject& object)
{
    if (!object.activeSelf() || CanvasOff(object))
    {
        return;
    }
    for (const Graphic* graphic : object.GetComponents<Graphic>())
    {
        if (graphic->isActiveAndEnabled())
        {
            AddGraphic(*graphic);
        }
    }
    for (const MeshRenderer* model : object.GetComponents<MeshRenderer>())
    {
        if (model->isActiveAndEnabled())
        {
            DrawModel(*model);
        }
    }
    const Transform& transform = object.transform();
    for (int i = 0; i < transform.childCount(); ++i)
    {
        DrawObject(transform.GetChild(i)->gameObject());
    }
}

void UiRenderer::AddGraphic(const Graphic& graphic)
{
    if (const auto* image = dynamic_cast<const Image*>(&graphic))
    {
        Switch(Batch::Colour);
        AddImageQuads(_quads, *image);
    }
    else if (const auto* text = dynamic_cast<const Text*>(&graphic))
    {
        if (const std::shared_ptr<Font> font = Font::Default())
        {
            Switch(Batch::Glyphs, font);
            AddTextQuads(_quads, *text, *font);
        }
    }
}

void UiRenderer::Switch(Batch batch, const std::shared_ptr<Font>& font)
{
    if (batch == _batch && font == _batchFont)
    {
        return;
    }
    Flush();
    _batch = batch;
    _batchFont = font;
}

void UiRenderer::Flush()
{
    if (_batch == Batch::Colour)
    {
        _colour->Use();
        _quads.Draw();
    }
    else if (_batch == Batch::Glyphs)
    {
        _text->Use();
        Gl::glActiveTexture(GL_TEXTURE0);
        Gl::glBindTexture(GL_TEXTURE_2D, _cache->Upload(_batchFont));
        _quads.Draw();
    }
    _batch = Batch::None;
    _batchFont = nullptr;
}

} // namespace Engine::Detail
