#pragma once

#include "engine/content/Fields.h"
#include "engine/core/EnumNames.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <glm/glm.hpp>

#include <vector>

namespace Engine
{

class GameObject;

// How a canvas turns the screen size into its scale factor.
enum class ScreenMatchMode
{
    // Blends the width and height factors by matchWidthOrHeight (below).
    MatchWidthOrHeight,
    // The smaller of the two factors: the whole reference rectangle stays on the screen whatever its shape,
    // and the longer side shows more canvas units.
    Expand,
};

} // namespace Engine

OUTPOST_ENUM_NAMES(Engine::ScreenMatchMode, "MatchWidthOrHeight", "Expand");

namespace Engine
{

// The root of a screen-space user interface. Its rectangle is the whole screen, and everything below it is laid
// out in canvas units: the UI is authored for the reference resolution (1080×1920 unless set) and scaled to
// the screen by one factor for both axes, so it keeps its proportions.
//
// Scale rule (match width or height): with w = log2(screen width / reference width) and
// h = log2(screen height / reference height), the factor is 2^((1 − m)·w + m·h) for the match m in [0, 1].
// m = 0 keeps the reference width across the screen (a taller phone shows more canvas units vertically),
// m = 1 keeps the reference height, 0.5 splits the difference on a log scale. The default is 0.
// In Expand mode the factor is min(screen width / reference width, screen height / reference height)
// instead, so a portrait layout keeps every element on a landscape or square screen too.
//
// Sort order: canvases with a higher sort order draw over, and take pointers before, those with a lower one;
// equal orders go by the order the canvases were enabled (the later on top). Inside a canvas, later siblings
// draw over earlier ones and children over their parent.
//
// A Canvas inside another canvas's hierarchy is laid out like any other element, by its RectTransform, and
// only the outermost canvas's sort order counts.
//
// Content authors the four settings under their member names; an authored reference resolution that is
// not positive is logged and the default kept, as SetReferenceResolution does.
class Canvas : public Behaviour
{
public:
    static constexpr glm::vec2 kDefaultReferenceResolution{1080.0f, 1920.0f};

    OUTPOST_FIELDS(Canvas, OUTPOST_FIELD(_referenceResolution), OUTPOST_FIELD(_screenMatchMode),
                   OUTPOST_FIELD(_matchWidthOrHeight, Between(0, 1)), OUTPOST_FIELD(_sortOrder));
    void OnFieldsRead();

    glm::vec2 referenceResolution() const { return _referenceResolution; }
    // Sizes that are not positive in both axes are logged and ignored.
    void SetReferenceResolution(glm::vec2 resolution);
    ScreenMatchMode screenMatchMode() const { return _screenMatchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode) { _screenMatchMode = mode; }
    float matchWidthOrHeight() const { return _matchWidthOrHeight; }
    // Clamped to [0, 1].
    void SetMatchWidthOrHeight(float match);
    int sortOrder() const { return _sortOrder; }
    void SetSortOrder(int order) { _sortOrder = order; }

    // Screen pixels per canvas unit for the current screen size (Input::screenSize).
    float scaleFactor() const;
    static float ScaleFactor(glm::vec2 screenPixels, glm::vec2 referenceResolution, float matchWidthOrHeight);
    static float ScaleFactor(glm::vec2 screenPixels, glm::vec2 referenceResolution, ScreenMatchMode mode,
                             float matchWidthOrHeight);

    // No object above this one carries a Canvas.
    bool IsRoot() const;
    // The outermost canvas at or above `object`, or nullptr when it is not part of a UI.
    static Canvas* RootOf(const GameObject& object);
    // Every enabled root canvas on an active object, in draw order: the lowest sort order first.
    static std::vector<Canvas*> RootCanvasesInDrawOrder();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec2 _referenceResolution = kDefaultReferenceResolution;
    ScreenMatchMode _screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float _matchWidthOrHeight = 0.0f;
    int _sortOrder = 0;
};

} // namespace Engine
