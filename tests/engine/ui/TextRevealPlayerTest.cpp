/*
 * Checks how a TextRevealPlayer uncovers a Text over time, and when it says it has finished. At 20
 * characters per second, one 0.05 s frame is worth one character, so frame counts in these tests
 * read directly as character counts. The fixture's finished counter goes up with each onFinished
 * event, which exposes a missing or repeated one.
 */
#include "UiFixture.h"

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextRevealPlayer.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace
{

class TextReveal : public UiFixture
{
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        GameObject* canvas = MakeCanvas("Canvas");
        GameObject* label = &MakeElement("Label", canvas, {500, 500}, {600, 100})->gameObject();
        text = label->AddComponent<Text>();
        player = label->AddComponent<TextRevealPlayer>();
        player->SetCharactersPerSecond(20.0f);
        player->onFinished.Add([this] { ++finished; });
    }

    Text* text = nullptr;
    TextRevealPlayer* player = nullptr;
    int finished = 0;
};

TEST_F(TextReveal, ShowsTheCharactersDueAfterEachStretchOfTime)
{
    struct Row
    {
        const char* name;
        int frames; // of 0.05 s
        const char* visible;
        int finished;
    };
    // The rows share one player without a Restart, so each Play must begin again from no
    // characters and be able to finish anew. Only the counter is reset by hand.
    for (const Row& row : {
             Row{"nothing yet", 0, "", 0},
             Row{"one frame: one character", 1, "L", 0},
             Row{"0.25 s: five", 5, "Level", 0},
             Row{"0.4 s: eight", 8, "Level up", 0},
             Row{"0.45 s: all nine, finished", 9, "Level up!", 1},
             Row{"long after: still finished once", 40, "Level up!", 1},
         })
    {
        SCOPED_TRACE(row.name);
        finished = 0;
        player->Play("Level up!");
        for (int frame = 0; frame < row.frames; ++frame)
        {
            Step(0.05f);
        }
        EXPECT_EQ(text->VisibleText(), row.visible);
        EXPECT_EQ(finished, row.finished);
        // Playing and finished are opposites here: even with zero frames stepped the reveal is
        // already playing, and it stops with the last character.
        EXPECT_EQ(player->isPlaying(), row.finished == 0);
    }
}

TEST_F(TextReveal, UnscaledRevealRunsWhileTheGameIsPaused)
{
    Time::SetTimeScale(0.0f);
    player->Play("Paused");
    for (int frame = 0; frame < 4; ++frame)
    {
        Step(0.05f);
    }
    EXPECT_EQ(text->visibleCharacters(), 0) << "on game time nothing moves while paused";

    // Switching clocks in mid-reveal must not catch up on the paused time: the next four frames
    // add 0.2 s × 20 = 4 characters, not 8.
    player->SetUseUnscaledTime(true);
    for (int frame = 0; frame < 4; ++frame)
    {
        Step(0.05f);
    }
    EXPECT_EQ(text->VisibleText(), "Paus");
}

TEST_F(TextReveal, SkipShowsEverythingAndFinishesOnce)
{
    player->Play("Wave 3");
    Step(0.05f);
    player->Skip();
    EXPECT_EQ(text->VisibleText(), "Wave 3");
    EXPECT_EQ(finished, 1);
    // A second Skip, and a frame after it, must not raise the event again.
    player->Skip();
    Step(0.05f);
    EXPECT_EQ(finished, 1);
}

TEST_F(TextReveal, CountsCharactersNotBytes)
{
    player->Play("Ур\xC3\xA9!"); // four characters in seven bytes
    Step(0.05f);
    Step(0.05f);
    // Two characters are due, which take four bytes; counting bytes would show only the first
    // letter.
    EXPECT_EQ(text->VisibleText(), "Ур");
    Step(0.05f);
    EXPECT_EQ(text->VisibleText(), "Ур\xC3\xA9");
    EXPECT_EQ(finished, 0);
    Step(0.05f);
    EXPECT_EQ(finished, 1);
}

} // namespace
