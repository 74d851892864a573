#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

#include <functional>

// A full-screen fader kept across scene loads: one instance for the whole game (a second one destroys its
// own object). FadeIn darkens the screen to opaque black and FadeOut clears it again and hides the fader,
// each over the given seconds and then calling back. Offered for screen transitions.
class Fader final : public Engine::Behaviour
{
public:
    static inline Engine::Ref<Fader> instance;

    OUTPOST_FIELDS(Fader, OUTPOST_FIELD(_image, Engine::NotNull()));

    void FadeIn(std::function<void()> callback, float seconds);
    void FadeOut(std::function<void()> callback, float seconds);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Fade(glm::vec4 from, glm::vec4 to, float seconds, std::function<void()> done);

    Engine::Ref<Engine::Image> _image;
    Engine::Tween _fade;
};
