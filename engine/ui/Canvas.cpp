/*
 * Computes the one scale factor a canvas applies to the screen and keeps a shared list of enabled
 * canvases. OnEnable appends to that list and OnDisable removes from it, so
 * RootCanvasesInDrawOrder can filter and sort it without searching the scene. Authored and runtime
 * reference resolutions pass the same positive check, which the divisions behind scaleFactor rely
 * on.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Engine
{

namespace
{

// The enabled canvases in the order they were enabled. Entries leave in OnDisable, which every canvas gets
// before it is destroyed, so none outlives its canvas.
std::vector<Ref<Canvas>>& Enabled()
{
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}

} // namespace

void Canvas::SetReferenceResolution(glm::vec2 resolution)
{
    // Negating the whole test also rejects NaN, which fails every comparison.
    if (!(resolution.x > 0.0f && resolution.y > 0.0f))
    {
        Log::Error("Canvas on \"" + gameObject().name() + "\": reference resolution " + std::to_string(resolution.x) +
                   " x " + std::to_string(resolution.y) + " is not positive; it stays as it was");
        return;
    }
    _referenceResolution = resolution;
}

void Canvas::SetMatchWidthOrHeight(float match)
{
    _matchWidthOrHeight = std::clamp(match, 0.0f, 1.0f);
}

void Canvas::OnFieldsRead()
{
    const glm::vec2 authored = _referenceResolution;
    // The default goes in first because a rejected size leaves the member unchanged: an authored 0
    // x 1920 ends as 1080 x 1920.
    _referenceResolution = kDefaultReferenceResolution;
    SetReferenceResolution(authored);
}

float Canvas::scaleFactor() const
{
    return ScaleFactor(Input::screenSize(), _referenceResolution, _screenMatchMode, _matchWidthOrHeight);
}

float Canvas::ScaleFactor(glm::vec2 screenPixels, glm::vec2 referenceResolution, ScreenMatchMode mode,
                          float matchWidthOrHeight)
{
    if (mode == ScreenMatchMode::Expand)
    {
        return std::min(screenPixels.x / referenceResolution.x, screenPixels.y / referenceResolution.y);
    }
    return ScaleFactor(screenPixels, referenceResolution, matchWidthOrHeight);
}

float Canvas::ScaleFactor(glm::vec2 screenPixels, glm::vec2 referenceResolution, float matchWidthOrHeight)
{
    const float logWidth = std::log2(screenPixels.x / referenceResolution.x);
    const float logHeight = std::log2(screenPixels.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // A 2160 x 1920 screen on a 1080 x 1920 reference gives logs 1 and 0; match 0.5 then yields
    // 2^0.5, about 1.41, where averaging the plain factors would give 1.5.
    return std::exp2((1.0f - match) * logWidth + match * logHeight);
}

bool Canvas::IsRoot() const
{
    for (const Transform* t = transform().parent(); t != nullptr; t = t->parent())
    {
        if (t->gameObject().GetComponent<Canvas>() != nullptr)
        {
            return false;
        }
    }
    return true;
}

Canvas* Canvas::RootOf(const GameObject& object)
{
    Canvas* outermost = nullptr;
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent())
    {
        if (Canvas* canvas = t->gameObject().GetComponent<Canvas>())
        {
            // The walk goes on to the top, so a canvas found higher up replaces the nearer one.
            outermost = canvas;
        }
    }
    return outermost;
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder()
{
    std::vector<Canvas*> roots;
    for (const Ref<Canvas>& entry : Enabled())
    {
        Canvas* canvas = entry.Get();
        if (canvas != nullptr && canvas->isActiveAndEnabled() && canvas->IsRoot())
        {
            roots.push_back(canvas);
        }
    }
    // Stability matters here: equal sort orders must keep the list's enabling order.
    std::ranges::stable_sort(roots, {}, &Canvas::sortOrder);
    return roots;
}

void Canvas::OnEnable()
{
    Enabled().push_back(Ref<Canvas>(this));
}

void Canvas::OnDisable()
{
    // Entries whose reference has become empty are swept out as well.
    std::erase_if(Enabled(), [this](const Ref<Canvas>& entry) { return entry.Get() == this || !entry; });
}

} // namespace Engine
