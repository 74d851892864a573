/*
 * Passes the pop-up's text to a reveal player, which Awake looks up on the same object if none was
 * assigned.
 */
#include "flow/LevelUpIndicatorTextController.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

void LevelUpIndicatorTextController::Awake()
{
    if (!textAnimatorPlayer)
    {
        textAnimatorPlayer = gameObject().GetComponent<Engine::TextRevealPlayer>();
    }
}

void LevelUpIndicatorTextController::Show(const std::string& text)
{
    if (Engine::TextRevealPlayer* player = textAnimatorPlayer.Get())
    {
        player->Play(text);
    }
}

void LevelUpIndicatorTextController::Hide()
{
    Engine::TextRevealPlayer* player = textAnimatorPlayer.Get();
    if (player == nullptr || player->text() == nullptr)
    {
        return;
    }
    // A reveal still running could bring characters back, so it is ended before the count goes to
    // 0.
    player->Skip();
    player->text()->SetVisibleCharacters(0);
}
