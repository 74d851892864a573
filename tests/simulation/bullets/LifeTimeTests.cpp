#include "BulletScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using namespace BulletTest;

// Frame times here are exact in binary, so "reaches" means equal, not nearly.
TEST(LifeTime, EndsAtTheEndOfTheFrameInWhichTheSummedFrameTimesReachIt)
{
    struct Row
    {
        const char* name;
        float lifeTime;
        std::vector<float> frames;
        int lastFrame; // 1-based frame at whose end it is gone; 0: it outlives them all
    };
    const Row rows[] = {
        {"0.5 over frames of 0.125 goes in the fourth", 0.5f, {0.125f, 0.125f, 0.125f, 0.125f, 0.125f}, 4},
        {"0.5 over two frames of 0.25", 0.5f, {0.25f, 0.25f, 0.25f}, 2},
        {"one long frame past it", 0.5f, {2.0f}, 1},
        {"a paused frame takes nothing", 0.25f, {0.125f, 0.0f, 0.125f}, 3},
        {"not reached yet", 0.5f, {0.125f, 0.25f}, 0},
        {"a life already at 0 goes at the end of the next frame", 0.0f, {0.0f, 0.125f}, 1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        BulletScene scene;
        const Entity effect = scene.entities.Create();
        scene.entities.Add(effect, LifeTimeData{row.lifeTime});
        const Entity keeper = scene.entities.Create();
        scene.entities.Add(keeper, LifeTimeData{100.0f});

        for (size_t frame = 1; frame <= row.frames.size(); ++frame)
        {
            scene.Frame(row.frames[frame - 1]);
            const bool gone = row.lastFrame != 0 && int(frame) >= row.lastFrame;
            EXPECT_EQ(scene.entities.Exists(effect), !gone) << "after frame " << frame;
        }
        EXPECT_TRUE(scene.entities.Exists(keeper));
    }
}

// Removal waits for the end of the frame, so the frame's late systems still see the bullet: one whose life
// runs out in the frame it strikes still deals its hit and leaves its effect.
TEST(LifeTime, ABulletRunningOutInTheFrameItStrikesStillHits)
{
    BulletScene scene;
    const Entity bullet = scene.DirectBullet(glm::vec3(0.0f), 1, 10, kStep / 2.0f);
    const Entity target = scene.Target(glm::vec3(1.0f, 0.0f, 0.0f));
    scene.SetContacts(bullet, {{target, EventState::Enter}});

    scene.Frame();
    EXPECT_FALSE(scene.entities.Exists(bullet));
    scene.Frame();

    EXPECT_EQ(scene.Health(target), 90);
    EXPECT_EQ(scene.Effects(kDestroy).size(), 1u);
}

} // namespace
