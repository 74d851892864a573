#include "engine/ui/TextRevealPlayer.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string>
#include <utility>

namespace Engine
{

namespace
{

// Frame times add up in floats: 0.1 s five times can land a hair under 0.5 s. A character due within this
// much of a frame's end still shows in that frame.
constexpr double kDueTolerance = 1e-4;

} // namespace

void TextRevealPlayer::SetCharactersPerSecond(float rate)
{
    if (!(rate > 0.0f))
    {
        Log::Error("TextRevealPlayer on \"" + gameObject().name() + "\": characters per second " +
                   std::to_string(rate) + " is not positive; it stays " + std::to_string(_charactersPerSecond));
        return;
    }
    _charactersPerSecond = rate;
}

void TextRevealPlayer::Awake()
{
    if (!_text)
    {
        _text = gameObject().GetComponent<Text>();
    }
}

void TextRevealPlayer::Play(std::string text)
{
    if (Text* target = _text.Get())
    {
        target->SetText(std::move(text));
    }
    Play();
}

void TextRevealPlayer::Play()
{
    Text* target = _text.Get();
    if (target == nullptr)
    {
        Log::Error("TextRevealPlayer on \"" + gameObject().name() + "\" has no Text to reveal");
        return;
    }
    target->SetVisibleCharacters(0);
    _elapsed = 0.0;
    _playing = true;
}

void TextRevealPlayer::Skip()
{
    if (_playing)
    {
        Finish();
    }
}

void TextRevealPlayer::Update()
{
    if (!_playing)
    {
        return;
    }
    Text* target = _text.Get();
    if (target == nullptr)
    {
        _playing = false; // the text went away with its object: nothing left to reveal
        return;
    }
    _elapsed += _useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    const double due = std::floor(_elapsed * _charactersPerSecond + kDueTolerance);
    if (due >= target->characterCount())
    {
        Finish();
        return;
    }
    target->SetVisibleCharacters(static_cast<int>(due));
}

void TextRevealPlayer::Finish()
{
    _playing = false;
    if (Text* target = _text.Get())
    {
        target->SetVisibleCharacters(Text::kAllCharacters);
    }
    onFinished.Invoke();
}

} // namespace Engine
