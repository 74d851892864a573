/*
 * Follows what the start of a subwave sets off besides enemies: bonus offers and the store review
 * request. Each test plays a small schedule in a WaveGame, steps frames of 0.25 s and checks what
 * came out and when. Subwave starts run on game time while an offer's delay runs on real time, and
 * the first test stops the time scale to tell the two apart. Offers are caught by a recorder that
 * listens to a static event, so it has to exist before they are due.
 */
#include "WaveTestSupport.h"

#include "building/BonusManager.h"

#include "engine/core/EnumNames.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "flow/GameManager.h"
#include "simulation/BonusOffer.h"
#include "simulation/state/SaveFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace WaveTests;
using ::testing::ElementsAreArray;

// Subwave starts on the game clock: 1 at 0.25, 2 at 3.25, 3 at 10.25, 4 at 15.25.
constexpr const char* kBonusSchedule = R"({"type": "EnemySpawnData", "waves": [
    {"subwaves": [
        {"spawnEvents": [{"spawnerPosition": "TopLeft", "amountOfEnemies": 1, "delayAfterSpawn": 1}],
         "delayAfterSubwave": 2},
        {"spawnEvents": [], "delayAfterSubwave": 3}],
     "delayAfterWave": 4},
    {"subwaves": [{"spawnEvents": [], "delayAfterSubwave": 5}, {"spawnEvents": [], "delayAfterSubwave": 6}],
     "delayAfterWave": 7}]})";

// One offer as it was handed on: its kind, standing or not, its countdown, and the real clock then.
struct HandedOn
{
    std::string type;
    bool standing;
    float time;
    double realTime;

    // Lets ElementsAreArray compare elements; the times are compared exactly, which works because
    // they are multiples of 0.25.
    bool operator==(const HandedOn&) const = default;
};

// gtest finds this by argument-dependent lookup and prints elements with it, so a mismatch shows
// readable offers instead of raw bytes.
void PrintTo(const HandedOn& offer, std::ostream* out)
{
    *out << offer.type << (offer.standing ? " (standing)" : "") << " time " << offer.time << " at real "
         << offer.realTime;
}

// Every offer handed on while it lives.
class OfferRecorder
{
public:
    // The listener captures this, so the recorder must stay at one address for as long as it is
    // registered.
    OfferRecorder()
    {
        _id = Enemies::SpawnSystem::BonusOffer::OnHandedOn.Add(
            [this](const Managers::LevelManager::BonusInfo& entry, float time)
            {
                offers.push_back({std::string(Engine::EnumName(entry.type)), entry.standingBonus, time,
                                  Engine::Time::unscaledTime()});
            });
    }
    // OnHandedOn is static and outlives the recorder; a listener left behind would write into a
    // destroyed object when a later row hands on an offer.
    ~OfferRecorder() { Enemies::SpawnSystem::BonusOffer::OnHandedOn.Remove(_id); }
    // A copy would hold the same id and remove the original's listener when destroyed, while never
    // receiving an offer itself.
    OfferRecorder(const OfferRecorder&) = delete;
    OfferRecorder& operator=(const OfferRecorder&) = delete;

    std::vector<HandedOn> offers;

private:
    Engine::Event<const Managers::LevelManager::BonusInfo&, float>::ListenerId _id = 0;
};

// ---- bonus offers ----

TEST(BonusOffers, ComeAfterTheirDelayInRealTimeWithTheCountdownOfTheirWindow)
{
    // Two offers at subwave 1, one at 2, a standing one at 3, none at 4. A delay counts from the beginning of
    // the frame that schedules it (delayed calls take that frame's time as their first step).
    const std::string bonuses = R"([
        {"type": "nuke", "Wave": 1, "Delay": 2, "StopWave": 2, "StopDelay": 10},
        {"type": "freeze", "Wave": 2, "Delay": 0.5, "StopWave": 3, "StopDelay": 1},
        {"type": "magnet", "Wave": 3, "Delay": 1, "StopWave": 3, "standingBonus": true, "bonus": "#Zone"},
        {"type": "magnetMine", "Wave": 1, "Delay": 0, "StopWave": 4, "StopDelay": 2}])";
    struct Row
    {
        const char* name;
        int pausedFrames; // game time stopped after the first frame
        std::vector<HandedOn> offers;
    };
    // The freeze offer belongs to subwave 2, which starts in the frame from 3.0 to 3.25, so its
    // 0.5 s end at 3.5; with 4 s of stopped game time that becomes 7.5. The nuke stays at 2.0
    // because it was scheduled before the stop. Its countdown is 2 + 10: the spawn event's 1 s
    // lengthens the subwave but not the offer.
    for (const Row& row : {
             Row{"game time running",
                 0,
                 {{"magnetMine", false, 2 + 3 + 4 + 5 + 2, 0.25},
                  {"nuke", false, 2 + 10, 2.0},
                  {"freeze", false, 3 + 4 + 1, 3.5},
                  {"magnet", true, 5 + 6 + 7, 11.0}}},
             // Offers already scheduled keep their real-time delays; later subwaves start 4 s later.
             Row{"game time stopped for 4 s",
                 16,
                 {{"magnetMine", false, 16, 0.25},
                  {"nuke", false, 12, 2.0},
                  {"freeze", false, 8, 7.5},
                  {"magnet", true, 18, 15.0}}},
         })
    {
        SCOPED_TRACE(row.name);
        WaveGame level({.schedule = kBonusSchedule, .bonuses = bonuses});
        OfferRecorder recorder;
        level.Start();
        // This frame starts subwave 1 and schedules its offers, so the stop that follows falls
        // inside the nuke's delay.
        level.game.StepFrames(1);
        Engine::Time::SetTimeScale(0.0f);
        level.game.StepFrames(row.pausedFrames);
        Engine::Time::SetTimeScale(1.0f);

        level.game.StepFrames(80);

        EXPECT_THAT(recorder.offers, ElementsAreArray(row.offers));
        EXPECT_TRUE(level.game.errors().empty()) << level.game.errors().front();
    }
}

TEST(BonusOffers, APendingOfferDiesWithItsLevel)
{
    const std::string bonuses = R"([{"type": "nuke", "Wave": 1, "Delay": 2, "StopWave": 2},
                                    {"type": "magnet", "Wave": 1, "Delay": 3, "standingBonus": true, "bonus": "#Zone"}])";
    struct Row
    {
        const char* name;
        void (*leave)(WaveGame&);
    };
    // The first way destroys just the level's object in a living scene, the second replaces the
    // scene around it. Neither lambda captures anything, which lets them convert to the function
    // pointer.
    for (const Row& row :
         {
             Row{"the level destroyed",
                 [](WaveGame&) { Engine::Destroy(&Managers::GameManager::instance->Level()->gameObject()); }},
             Row{"the scene replaced", [](WaveGame& level) { level.game.BuildScene([](Engine::Scene&) {}); }},
         })
    {
        SCOPED_TRACE(row.name);
        WaveGame level({.schedule = kBonusSchedule, .bonuses = bonuses});
        OfferRecorder recorder;
        level.Start();
        level.game.StepFrames(1);

        row.leave(level);
        // Ten seconds of frames outlast both delays of 2 s and 3 s, so an offer that survived
        // would have been recorded.
        level.game.StepFrames(40);

        EXPECT_TRUE(recorder.offers.empty()) << "an offer reached a level that is gone";
        EXPECT_TRUE(level.game.errors().empty()) << level.game.errors().front();
    }
}

TEST(BonusOffers, AnOfferWithNobodyToTakeItIsLoggedAndDropped)
{
    struct Row
    {
        const char* name;
        std::string bonuses;
        bool removeBonusManager;
        std::string error;
    };
    for (const Row& row : {
             Row{"a standing offer without its zone",
                 R"([{"type": "magnet", "Wave": 1, "Delay": 1, "standingBonus": true}])", false,
                 "the standing magnet bonus of subwave 1 names no bonus zone"},
             Row{"a button offer after the bonus manager is gone", R"([{"type": "nuke", "Wave": 1, "Delay": 1}])", true,
                 "the nuke bonus of subwave 1 finds no BonusManager"},
         })
    {
        SCOPED_TRACE(row.name);
        WaveGame level({.schedule = kBonusSchedule, .bonuses = row.bonuses});
        OfferRecorder recorder;
        level.Start();
        level.game.StepFrames(1);
        // The manager goes after the offer is scheduled and before it is due, so its absence is
        // met when the offer is handed on.
        if (row.removeBonusManager)
        {
            Engine::Destroy(&BonusManager::instance->gameObject());
        }

        level.game.StepFrames(8);

        EXPECT_TRUE(recorder.offers.empty());
        EXPECT_EQ(level.game.ErrorsContaining(row.error), 1);
        EXPECT_EQ(level.game.errors().size(), 1u);
    }
}

// ---- the store review ----

TEST(ReviewRequest, ComesAtTheStartOfTheReviewSubwaveOfTheReviewZone)
{
    constexpr const char* kThreeSubwaves = R"({"type": "EnemySpawnData", "waves": [{"subwaves": [
        {"spawnEvents": [], "delayAfterSubwave": 1}, {"spawnEvents": [], "delayAfterSubwave": 1},
        {"spawnEvents": [], "delayAfterSubwave": 1}]}]})";
    struct Row
    {
        const char* name;
        int zone;
        int reviewWave;
        int savedSubwave; // resumed at this subwave index (its number one higher) when above 0
        // Expected:
        double requestedAt; // 0: never
    };
    // Subwaves start 1 s apart, so number 2 falls at 1.25. The resumed row saves index 1, which is
    // number 2, and waits 5 s before playing it, hence 5.25.
    for (const Row& row : {
             Row{"the review zone at the review subwave", 3, 2, 0, 1.25},
             Row{"another zone", 2, 2, 0, 0},
             Row{"a review subwave the schedule never reaches", 3, 9, 0, 0},
             Row{"a resumed attempt playing the review subwave again asks again", 3, 2, 1, 5.25},
         })
    {
        SCOPED_TRACE(row.name);
        WaveGame level({.schedule = kThreeSubwaves, .reviewLevel = 3, .reviewWave = row.reviewWave});
        // The save is a shared singleton; it is filled before Start, which takes the resume
        // position from it.
        SaveFile& save = SaveFile::instance();
        save.analyticLevel = row.zone;
        save.wavesave = 1;
        save.gameData.subWave = row.savedSubwave;
        save.gameData.currentSubWave = row.savedSubwave > 0 ? row.savedSubwave + 1 : 0;
        level.Start();
        double requestedAt = 0.0;
        // Single frames are stepped so the clock can be read in the very frame of the first
        // request; the 10 s limit ends the rows where none comes.
        while (Engine::Time::time() < 10.0 && requestedAt == 0.0)
        {
            level.game.StepFrames(1);
            requestedAt = level.game.sdk().storeReview.calls.empty() ? 0.0 : Engine::Time::time();
        }
        // Playing on after the request gives a second one the chance to show up in the list
        // checked below.
        level.PlayUntil(10.0);

        EXPECT_EQ(requestedAt, row.requestedAt);
        EXPECT_EQ(level.game.sdk().storeReview.calls,
                  row.requestedAt > 0 ? std::vector<std::string>{"RequestReviewFlow"} : std::vector<std::string>{})
            << "one request, and only then";
    }
}

} // namespace
