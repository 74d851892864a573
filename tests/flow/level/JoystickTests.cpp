/*
 * Drives the on-screen stick through its pointer handlers and compares its input vector, handle
 * position and pressed flag with worked values. Each table row builds its own StickGame, which
 * writes a scene with one stick, loads it and turns offsets from the stick's centre into pointer
 * events. Engine input is reached through static calls and is not owned by a game, so StickGame
 * resets it at both ends of its life.
 */
#include "LevelFlowTestSupport.h"

#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "flow/Joystick.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{

constexpr int kStickScene = 3;

// A game whose scene 3 is a 200 × 200 stick with the given fields and a handle.
class StickGame
{
public:
    explicit StickGame(const std::string& joystickFields)
    {
        Engine::Input::Reset();
        // The extra fields are spliced in after "_handle", so the comma is added only when there
        // are some; an empty string leaves valid JSON and the component's defaults.
        content.Write("scenes/3.json", R"({"name": "Stick",
            "components": [{"type": "RectTransform"}, {"type": "Joystick", "_handle": "#Handle")" +
                                           std::string(joystickFields.empty() ? "" : ", ") + joystickFields + R"(}],
            "children": [{"name": "Handle", "components": [{"type": "RectTransform"}]}]})");
        game.emplace(LevelFlowOptions(content));
        game->LoadScene(kStickScene);
        stick = Joystick::instance.Get();
        EXPECT_NE(stick, nullptr);
        // Half of 200 is 100 pixels, so an offset of 50 pixels reads as an input of 0.5.
        stick->gameObject().GetComponent<Engine::RectTransform>()->SetSizeDelta({200.0f, 200.0f});
        EXPECT_NE(stick->handle(), nullptr);
    }
    ~StickGame()
    {
        // Ends the game first; left to the member destructors, it would shut down after the input
        // had been cleared.
        game.reset();
        Engine::Input::Reset();
    }

    // Screen pixels from the stick's centre.
    glm::vec2 At(glm::vec2 offset) const
    {
        return stick->gameObject().GetComponent<Engine::RectTransform>()->ScreenRect().center() + offset;
    }

    Engine::PointerEventData Pointer(glm::vec2 offset, int pointerId = 0) const
    {
        Engine::PointerEventData data;
        data.pointerId = pointerId;
        data.position = At(offset);
        return data;
    }

    // Declared before the game, so it is destroyed after it: the game's content root is this
    // object's path.
    TestContent content;
    std::optional<GameHarness> game;
    Joystick* stick = nullptr;
};

void ExpectVec(glm::vec2 actual, glm::vec2 expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

TEST(Joystick, ReadsTheDragFromTheCentreAndLetsGoOnRelease)
{
    struct Row
    {
        const char* name;
        const char* fields;
        glm::vec2 offset; // pixels from the centre of a 200-pixel stick
        glm::vec2 input;
        glm::vec2 handle;
    };
    // {300, 400} is {3, 4} in half-sizes, length 5, and is cut to {0.6, 0.8}. With a dead zone of
    // 0.2, {0.1, 0.1} gives no input though the handle still moves, while 0.3 is passed on without
    // rescaling. The handle range affects the handle alone: 0.5 × 100 × 0.5 = 25 pixels.
    for (const Row& row : {
             Row{"inside", "", {50.0f, -20.0f}, {0.5f, -0.2f}, {50.0f, -20.0f}},
             Row{"past the edge: length 1", "", {300.0f, 400.0f}, {0.6f, 0.8f}, {60.0f, 80.0f}},
             Row{"horizontal only", R"("axisOptions": "Horizontal")", {50.0f, 80.0f}, {0.5f, 0.0f}, {50.0f, 0.0f}},
             Row{"vertical only", R"("axisOptions": "Vertical")", {50.0f, 80.0f}, {0.0f, 0.8f}, {0.0f, 80.0f}},
             Row{"inside the dead zone", R"("deadZone": 0.2)", {10.0f, 10.0f}, {0.0f, 0.0f}, {10.0f, 10.0f}},
             Row{"past the dead zone", R"("deadZone": 0.2)", {30.0f, 0.0f}, {0.3f, 0.0f}, {30.0f, 0.0f}},
             Row{"half the handle range", R"("handleRange": 0.5)", {50.0f, 0.0f}, {0.5f, 0.0f}, {25.0f, 0.0f}},
         })
    {
        SCOPED_TRACE(row.name);
        StickGame game(row.fields);
        Joystick& stick = *game.stick;

        // The press is off-centre on purpose: a stick measuring from the press point would read
        // 0.45 instead of 0.5 in the first row.
        stick.OnPointerDown(game.Pointer({5.0f, 5.0f}));
        EXPECT_TRUE(stick.pressed);
        stick.OnDrag(game.Pointer(row.offset));

        ExpectVec(stick.input, row.input, "input");
        ExpectVec(stick.handle()->anchoredPosition(), row.handle, "handle");
        EXPECT_TRUE(stick.pressed);

        stick.OnPointerUp(game.Pointer(row.offset));

        EXPECT_FALSE(stick.pressed);
        EXPECT_EQ(stick.input, glm::vec2(0.0f));
        EXPECT_EQ(stick.handle()->anchoredPosition(), glm::vec2(0.0f)) << "the handle is back in the centre";
    }
}

TEST(Joystick, HidingZeroesTheInputAndKeepsTheTouch)
{
    struct Row
    {
        const char* name;
        bool liftedWhileHidden;
        bool pressedWhenShown;
    };
    for (const Row& row :
         {Row{"finger still down when shown again", false, true}, Row{"finger lifted while hidden", true, false}})
    {
        SCOPED_TRACE(row.name);
        StickGame game("");
        Joystick& stick = *game.stick;
        std::vector<bool> reports;
        stick.OnSetActive.Add([&](bool active) { reports.push_back(active); });
        // The finger is reported twice under the same id: to the engine's input, which tracks
        // whether it is down, and to the stick by a direct call.
        Engine::Input::InjectPointerDown(3, game.At({40.0f, 0.0f}));
        game.game->StepFrames(1);
        stick.OnPointerDown(game.Pointer({40.0f, 0.0f}, 3));
        ASSERT_EQ(stick.input, glm::vec2(0.4f, 0.0f));

        stick.SetActive(false);

        EXPECT_FALSE(stick.gameObject().activeSelf());
        EXPECT_EQ(stick.input, glm::vec2(0.0f)) << "at once";
        EXPECT_TRUE(stick.pressed) << "until the release";
        EXPECT_EQ(reports, std::vector<bool>{false});

        if (row.liftedWhileHidden)
        {
            // The lift goes to the engine's input alone; this test never calls OnPointerUp on the
            // stick.
            Engine::Input::InjectPointerUp(3);
            game.game->StepFrames(2);
        }
        stick.SetActive(true);

        EXPECT_TRUE(stick.gameObject().activeSelf());
        EXPECT_EQ(stick.pressed, row.pressedWhenShown);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(reports, (std::vector<bool>{false, true}));
    }
}

} // namespace
