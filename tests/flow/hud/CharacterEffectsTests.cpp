/*
 * Steps two small effect controllers through fixed 0.1 s frames and reads what they do to their
 * transforms. Each test writes a JSON template into the content of a CombatGame, instantiates it,
 * starts the effect by hand and checks the pose at chosen frames, so the durations in the
 * templates and the StepFrames counts have to change together.
 */
#include "simulation/damage/CombatTestSupport.h"

#include "engine/content/Instantiate.h"
#include "engine/scene/GameObject.h"
#include "flow/CharacterPedestalOuterCircleController.h"
#include "flow/LevelUpIndicatorController.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

namespace
{

constexpr float kDegreesTolerance = 0.01f;

TEST(PedestalOuterCircle, SwingsAlternatelyToPositiveAndNegativeAngles)
{
    CombatGame combat; // frames of 0.1 s
    // Both ends of each range are equal, which leaves one possible swing: 12 degrees in 0.5 s, or
    // exactly five frames.
    combat.content.Write("templates/circle.json", R"({"name": "Circle", "components": [
        {"type": "CharacterPedestalOuterCircleController", "minMaxZRotation": [12, 12],
         "minMaxRotationDuration": [0.5, 0.5]}]})");
    Engine::GameObject* circle = Engine::Instantiate(Engine::TemplateRef("circle"));
    ASSERT_NE(circle, nullptr);
    auto* controller = circle->GetComponent<CharacterPedestalOuterCircleController>();
    controller->StartRotation();
    auto angle = [circle] { return glm::degrees(glm::roll(circle->transform().localRotation())); };

    for (const float expected : {12.0f, -12.0f, 12.0f})
    {
        SCOPED_TRACE(expected);
        combat.game.StepFrames(5);
        EXPECT_NEAR(angle(), expected, kDegreesTolerance);
    }
    controller->StopRotation();
    const float stopped = angle();
    combat.game.StepFrames(5);
    EXPECT_FLOAT_EQ(angle(), stopped) << "a stopped circle stays where it is";
}

TEST(LevelUpIndicator, ComesUpGrowingStaysAndLeavesAndANewShowStartsItOverFromBelow)
{
    CombatGame combat; // frames of 0.1 s
    combat.content.Write("templates/popup.json", R"({"name": "Popup", "components": [
        {"type": "LevelUpIndicatorController", "targetTransform": "#Target", "duration": 0.3, "delay": 0.2,
         "verticalOffset": 0.4}], "children": [{"name": "Target"}]})");
    Engine::GameObject* popup = Engine::Instantiate(Engine::TemplateRef("popup"));
    ASSERT_NE(popup, nullptr);
    auto* indicator = popup->GetComponent<LevelUpIndicatorController>();
    const Engine::Transform& target = *popup->transform().Find("Target");

    // The times add up to 0.3 s of rise, 0.2 s of delay and 0.3 s of leaving. The offset of 0.4 is
    // split around the rest position, so y runs from -0.2 through 0 to 0.2.
    indicator->Show("LEVEL UP");
    combat.game.StepFrames(1);
    indicator->Show("LEVEL UP"); // again in the middle of the rise
    // Read before another frame runs: Show itself puts the target back at the start.
    EXPECT_FLOAT_EQ(target.localPosition().y, -0.2f);
    EXPECT_FLOAT_EQ(target.localScale().x, 0.0f);

    combat.game.StepFrames(3);
    EXPECT_NEAR(target.localPosition().y, 0.0f, 1e-5f);
    EXPECT_NEAR(target.localScale().x, 1.0f, 1e-5f);
    combat.game.StepFrames(2);
    EXPECT_NEAR(target.localScale().x, 1.0f, 1e-5f) << "still during the delay";
    combat.game.StepFrames(3);
    EXPECT_NEAR(target.localPosition().y, 0.2f, 1e-5f);
    EXPECT_NEAR(target.localScale().x, 0.0f, 1e-5f) << "gone after 0.8 s";
}

} // namespace
