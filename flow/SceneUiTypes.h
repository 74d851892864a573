#pragma once

#include "engine/content/Fields.h"
#include "engine/core/EnumNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>

OUTPOST_ENUM_NAMES(Engine::TextAlignment, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                   "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight");

// The engine's UI widgets keep their settings behind setters and declare no fields, so content could not place
// them. These thin subclasses give each the content name of its engine class ("Canvas", "Text", ...) and
// authored fields named like the widget's own members; each hands its values to the widget when it wakes,
// before anything lays it out, draws it or routes a pointer to it. Code that finds them asks for the engine
// class (GetComponent<Engine::Text>), so content and code-built UI look the same to the game.

// "Canvas": the root of a screen UI, laid out for its reference resolution.
class SceneCanvas final : public Engine::Canvas
{
public:
    OUTPOST_FIELDS(SceneCanvas, OUTPOST_FIELD(_referenceResolution),
                   OUTPOST_FIELD(_matchWidthOrHeight, Engine::Between(0, 1)), OUTPOST_FIELD(_sortOrder));

protected:
    void Awake() override
    {
        SetReferenceResolution(_referenceResolution);
        SetMatchWidthOrHeight(_matchWidthOrHeight);
        SetSortOrder(_sortOrder);
    }

private:
    glm::vec2 _referenceResolution = kDefaultReferenceResolution;
    float _matchWidthOrHeight = 0.0f;
    int _sortOrder = 0;
};

// "RectTransform": a UI element's rectangle inside its parent's (see RectTransform.h for the layout rules).
class SceneRectTransform final : public Engine::RectTransform
{
public:
    OUTPOST_FIELDS(SceneRectTransform, OUTPOST_FIELD(_anchorMin), OUTPOST_FIELD(_anchorMax), OUTPOST_FIELD(_pivot),
                   OUTPOST_FIELD(_anchoredPosition), OUTPOST_FIELD(_sizeDelta));

protected:
    void Awake() override
    {
        SetAnchors(_anchorMin, _anchorMax);
        SetPivot(_pivot);
        SetAnchoredPosition(_anchoredPosition);
        SetSizeDelta(_sizeDelta);
    }

private:
    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
    glm::vec2 _anchoredPosition{0.0f};
    glm::vec2 _sizeDelta{100.0f};
};

// "Image": a rectangle of colour; a transparent one still takes pointers while it is a raycast target.
class SceneImage final : public Engine::Image
{
public:
    OUTPOST_FIELDS(SceneImage, OUTPOST_FIELD(_color), OUTPOST_FIELD(_raycastTarget));

protected:
    void Awake() override
    {
        SetColor(_color);
        SetRaycastTarget(_raycastTarget);
    }

private:
    glm::vec4 _color{1.0f};
    bool _raycastTarget = true;
};

// "Text": a label. Code may replace the text later (a format filled in at run time).
class SceneText final : public Engine::Text
{
public:
    OUTPOST_FIELDS(SceneText, OUTPOST_FIELD(_text), OUTPOST_FIELD(_fontSize, Engine::Above(0)),
                   OUTPOST_FIELD(_alignment), OUTPOST_FIELD(_color), OUTPOST_FIELD(_raycastTarget));

protected:
    void Awake() override
    {
        SetText(_text);
        SetFontSize(_fontSize);
        SetAlignment(_alignment);
        SetColor(_color);
        SetRaycastTarget(_raycastTarget);
    }

private:
    std::string _text;
    float _fontSize = 36.0f;
    Engine::TextAlignment _alignment = Engine::TextAlignment::MiddleCenter;
    glm::vec4 _color{1.0f};
    bool _raycastTarget = true;
};

// "Button": raises onClick for a press released over it; it needs a raycast target (an Image) on its object
// or below it.
class SceneButton final : public Engine::Button
{
public:
    OUTPOST_FIELDS(SceneButton, OUTPOST_FIELD(_interactable));

protected:
    void Awake() override { SetInteractable(_interactable); }

private:
    bool _interactable = true;
};

// "EventSystem": routes the pointers to the UI; a scene with buttons or the joystick needs one.
class SceneEventSystem final : public Engine::EventSystem
{
public:
    OUTPOST_FIELDS(SceneEventSystem);
};
