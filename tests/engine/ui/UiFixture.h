#pragma once

#include "engine/scene/SceneFixture.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <string>
#include <vector>

// The scene fixture (whose runtime starts input fresh too) plus an event system, and builders for small UIs. The screen
// keeps the reference size (1080×1920), so canvas units are screen pixels unless a test changes it.
class UiFixture : public SceneFixture
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        scene().CreateGameObject("EventSystem")->AddComponent<Engine::EventSystem>();
    }

    // Back to the state SetUp leaves, for the next row of a table.
    void Restart()
    {
        ResetEngine();
        scene().CreateGameObject("EventSystem")->AddComponent<Engine::EventSystem>();
        clicks.clear();
    }

    static Engine::Scene& scene() { return Engine::SceneManager::activeScene(); }

    // One frame of the frame loop: input first, then the frame's phases.
    static void Step(float seconds = 1.0f / 60.0f) { StepFrame(seconds); }

    static Engine::GameObject* MakeCanvas(const std::string& name, int sortOrder = 0)
    {
        Engine::GameObject* object = scene().CreateGameObject(name);
        object->AddComponent<Engine::RectTransform>();
        object->AddComponent<Engine::Canvas>()->SetSortOrder(sortOrder);
        return object;
    }

    // An element of `size` whose centre sits at `center`, measured from the parent's lower-left corner.
    static Engine::RectTransform* MakeElement(const std::string& name, Engine::GameObject* parent, glm::vec2 center,
                                              glm::vec2 size)
    {
        Engine::GameObject* object = scene().CreateGameObject(name, &parent->transform());
        auto* rect = object->AddComponent<Engine::RectTransform>();
        rect->SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
        rect->SetAnchoredPosition(center);
        rect->SetSizeDelta(size);
        return rect;
    }

    // An element with an Image and a Button whose clicks are written to `clicks` as its name.
    Engine::Button* MakeButton(const std::string& name, Engine::GameObject* parent, glm::vec2 center, glm::vec2 size)
    {
        Engine::RectTransform* rect = MakeElement(name, parent, center, size);
        rect->gameObject().AddComponent<Engine::Image>();
        auto* button = rect->gameObject().AddComponent<Engine::Button>();
        button->onClick.Add([this, name] { clicks.push_back(name); });
        return button;
    }

    // A pointer pressed and released at one place, a frame each.
    static void Tap(glm::vec2 position, int pointerId = 1)
    {
        Engine::Input::InjectPointerDown(pointerId, position);
        Step();
        Engine::Input::InjectPointerUp(pointerId, position);
        Step();
    }

    std::vector<std::string> clicks;
};
