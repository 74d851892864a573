/*
 * Fades a full-screen image between clear and black. Both directions go through Fade, which shows
 * the object, replaces the fade in progress and calls back at the end; FadeOut adds a last step
 * that hides the object, while FadeIn leaves it up.
 */
#include "flow/Fader.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiTween.h"

#include <utility>

namespace
{

constexpr glm::vec4 kClear{0.0f, 0.0f, 0.0f, 0.0f};
constexpr glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};

} // namespace

void Fader::Awake()
{
    // Returning before `instance` is assigned keeps the first fader registered, and the
    // duplicate's OnDestroy then leaves that entry alone.
    if (instance)
    {
        Engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    Engine::SceneManager::DontDestroyOnLoad(&gameObject());
}

void Fader::OnDestroy()
{
    if (instance.Get() == this)
    {
        instance = nullptr;
    }
}

void Fader::FadeIn(std::function<void()> callback, float seconds)
{
    Fade(kClear, kBlack, seconds, std::move(callback));
}

void Fader::FadeOut(std::function<void()> callback, float seconds)
{
    Fade(kBlack, kClear, seconds,
         [this, callback = std::move(callback)]
         {
             // An empty callback is allowed; calling an empty std::function would throw.
             if (callback)
             {
                 callback();
             }
             gameObject().SetActive(false);
         });
}

void Fader::Fade(glm::vec4 from, glm::vec4 to, float seconds, std::function<void()> done)
{
    // An earlier FadeOut leaves the object inactive, so it is switched on before the tween starts.
    gameObject().SetActive(true);
    Engine::Image* image = _image.Get();
    if (image == nullptr)
    {
        return;
    }
    _fade.Kill();
    // A fade starts from its full opening colour, not from where the replaced one stood.
    image->SetColor(from);
    _fade = Engine::UiTween::Color(*image, to, seconds)
                .SetOwner(DestroyCancellationToken())
                .OnComplete(
                    [done = std::move(done)]
                    {
                        if (done)
                        {
                            done();
                        }
                    });
}
