#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <glm/vec2.hpp>

#include <string>

namespace Engine
{
class Button;
class GameObject;
class Image;
class Text;
} // namespace Engine

namespace Sdk
{

class DesktopMediationSdk;

// The desktop stand-in's full-screen advertisement, drawn with the engine's UI over everything else: it says
// that it is an advertisement, names its kind and placement, and counts its seconds down with a bar; a
// rewarded one also has a close button that ends it early, without the reward. While it shows it takes every
// pointer, so nothing of the game beneath can be touched.
//
// The desktop mediation SDK creates it the first time it shows an advertisement, as a root object kept
// through scene loads, and destroys it with itself; between advertisements the panel hides its screen. It
// follows the SDK once per frame (Update, which runs in pauses too) and whenever the SDK starts or ends an
// advertisement. Main thread only.
class DesktopAdPanel final : public Engine::Behaviour
{
public:
    // Above every canvas of the game.
    static constexpr int kSortOrder = 30000;
    // Where the close button sits, in canvas units from the screen's centre.
    static constexpr glm::vec2 kCloseButtonOffset{0.0f, -520.0f};

    // The panel for `sdk`, on a new persistent root object of the active scene. `sdk` must outlive it.
    static DesktopAdPanel* Create(DesktopMediationSdk& sdk);

    // Shows what the SDK has on screen now, or hides the screen when it has nothing.
    void Follow();

    // ---- what the screen shows (tests and the window read the same) ----
    bool shown() const;
    std::string title() const;
    std::string kindText() const;
    std::string placementText() const;
    std::string secondsText() const;
    float barFill() const;
    // The close button, live while a rewarded advertisement shows; nullptr otherwise.
    Engine::Button* closeButton() const;

protected:
    void Update() override { Follow(); }

private:
    void Build();
    Engine::Text* AddText(const char* name, glm::vec2 position, glm::vec2 size, float fontSize);

    DesktopMediationSdk* _sdk = nullptr;
    Engine::Ref<Engine::GameObject> _screen;
    Engine::Ref<Engine::Text> _title;
    Engine::Ref<Engine::Text> _kind;
    Engine::Ref<Engine::Text> _placement;
    Engine::Ref<Engine::Text> _seconds;
    Engine::Ref<Engine::Text> _hint;
    Engine::Ref<Engine::Image> _bar;
    Engine::Ref<Engine::Button> _close;
};

} // namespace Sdk
