#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <string>

namespace Engine
{

class Text;

// Reveals a Text character by character, at charactersPerSecond, by raising its visible character count: after
// t seconds of playing, floor(t × charactersPerSecond) characters show. When the last one shows the player
// stops and raises onFinished. It advances in its Update on game time, or on real time with useUnscaledTime,
// so a reveal on a paused screen (time scale 0) still runs. Like a tween, a Play made earlier in the update
// phase than the player's own Update counts that frame's time.
//
// The Text is the one on the player's object unless another is set.
class TextRevealPlayer : public Behaviour
{
public:
    Event<> onFinished;

    Text* text() const { return _text.Get(); }
    void SetText(Text* text) { _text = text; }
    float charactersPerSecond() const { return _charactersPerSecond; }
    // Rates that are not positive are logged and ignored.
    void SetCharactersPerSecond(float rate);
    bool useUnscaledTime() const { return _useUnscaledTime; }
    void SetUseUnscaledTime(bool unscaled) { _useUnscaledTime = unscaled; }

    // Sets the text and reveals it from no characters; a reveal in progress starts over.
    void Play(std::string text);
    // Reveals the text the Text holds now.
    void Play();
    // Shows every character at once and finishes (onFinished) when a reveal is in progress.
    void Skip();
    bool isPlaying() const { return _playing; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Finish();

    Ref<Text> _text;
    float _charactersPerSecond = 30.0f;
    bool _useUnscaledTime = false;
    bool _playing = false;
    double _elapsed = 0.0;
};

} // namespace Engine
