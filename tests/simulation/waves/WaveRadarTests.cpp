/*
 * Plays a level of one wave with two subwaves while a recording radar stands in for the real one,
 * then compares the recorded calls with the schedule. The radar is reached through a static
 * reference on the spawn manager, so it is set before the level starts and reset before the
 * recorder goes out of scope.
 */
#include "WaveTestSupport.h"

#include "engine/core/Time.h"
#include "simulation/EnemySpawnManager.h"
#include "simulation/WaveRadar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using WaveTests::WaveGame;

// Records what the wave player tells the radar, with the game time of each call.
class RecordingRadar final : public Enemies::SpawnSystem::IWaveRadar
{
public:
    struct Call
    {
        EnemySpawnerPosition corner;
        float seconds;
        double at;
        bool operator==(const Call&) const = default;
    };

    void SetWave(EnemySpawnerPosition corner, float seconds) override
    {
        // The clock is read during the call, which lets the test see that several calls belong to
        // the same moment.
        calls.push_back({corner, seconds, Engine::Time::time()});
    }
    Engine::CancellationToken DestroyCancellationToken() const override { return _lifetime.Token(); }

    std::vector<Call> calls;

private:
    Engine::CancellationTokenSource _lifetime;
};

// Each subwave start tells the radar every spawn event's corner, before the first of them spawns, with the
// time until the next subwave starts.
TEST(WaveRadar, EverySubwaveStartTellsTheCornersOfItsSpawnEventsAndItsTime)
{
    // The first subwave lasts 1 + 1 + 2 = 4 s; its third event sets no delay and adds nothing.
    WaveGame level({.schedule = R"({"type": "EnemySpawnData", "waves": [
        {"subwaves": [
            {"spawnEvents": [
                {"spawnerPosition": "TopLeft", "amountOfEnemies": 1, "delayAfterSpawn": 1},
                {"spawnerPosition": "BottomRight", "amountOfEnemies": 1, "delayAfterSpawn": 1},
                {"spawnerPosition": "TopLeft", "amountOfEnemies": 1}],
             "delayAfterSubwave": 2},
            {"spawnEvents": [{"spawnerPosition": "TopRight", "amountOfEnemies": 1}], "delayAfterSubwave": 1}]}]})"});
    RecordingRadar radar;
    Enemies::SpawnSystem::EnemySpawnManager::radar = Engine::Ref<Enemies::SpawnSystem::IWaveRadar>(&radar);
    level.Start();
    level.PlayUntil(6.0);
    // Comes before the ASSERT, which can leave the test early and would keep the static reference
    // pointing at a destroyed local.
    Enemies::SpawnSystem::EnemySpawnManager::radar = nullptr;

    // Three events and then one: the repeated TopLeft is told twice, and BottomRight is told
    // although the test level has no spawner there.
    ASSERT_EQ(radar.calls.size(), 4u);
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(radar.calls[i].seconds, 4.0f) << "call " << i;
        EXPECT_EQ(radar.calls[i].at, radar.calls[0].at) << "call " << i << ": all at the subwave's start";
    }
    EXPECT_EQ(radar.calls[0].corner, EnemySpawnerPosition::TopLeft);
    EXPECT_EQ(radar.calls[1].corner, EnemySpawnerPosition::BottomRight);
    EXPECT_EQ(radar.calls[2].corner, EnemySpawnerPosition::TopLeft);
    EXPECT_EQ(radar.calls[3].corner, EnemySpawnerPosition::TopRight);
    EXPECT_EQ(radar.calls[3].seconds, 1.0f);
    // The tolerance leaves room for a start that slips by one 0.25 s frame.
    EXPECT_NEAR(radar.calls[3].at - radar.calls[0].at, 4.0, 0.3);
}

} // namespace
