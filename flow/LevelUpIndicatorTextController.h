#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextRevealPlayer.h"

#include <string>

// The text of the level-up pop-up: Show reveals a text character by character, Hide takes every character
// away again.
class LevelUpIndicatorTextController final : public Engine::Behaviour
{
public:
    OUTPOST_FIELDS(LevelUpIndicatorTextController);

    // The reveal player; the one on this object when none is set.
    Engine::Ref<Engine::TextRevealPlayer> textAnimatorPlayer;

    void Show(const std::string& text);
    void Hide();

protected:
    void Awake() override;
};
