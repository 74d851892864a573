/*
 * Runs the loader scene in a test game and checks the path from remote values to the save file and
 * on to the game scene. Each test sets up the fake mediation SDK, loads scene 0 and steps a
 * counted number of frames, so the timing is part of what is checked. Once the SDK is up or the
 * wait for it runs out, the loader settles each value as remote, default or 0, saves the copies
 * and loads scene 1. The helpers build the expected copies as ordered lists, which are compared
 * whole with what is read back from the save file.
 */
#include "LoaderGame.h"

#include "engine/core/Time.h"
#include "engine/io/LogCapture.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "flow/GameLoader.h"
#include "sdk/RemoteDefaults.h"
#include "services/Analytics.h"
#include "simulation/state/SaveFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace Engine;
using ::testing::ElementsAre;
using ::testing::FloatEq;

// Compared element by element with the journal of reads, so both the order and the absence of
// repeated reads count. Two keys feed fields of another name: interstitialv2 sets v2Ads, and
// interstitialTimer2Level sets interstitialStartLevel2.
const std::vector<std::string> kKeysInOrder{"Buildings",
                                            "wavesave",
                                            "rvInterstitialTimer",
                                            "interstitialTimer",
                                            "interstitialStartLevel",
                                            "interstitialStartTime",
                                            "interstitialEnabled",
                                            "bannersEnabled",
                                            "upgradepricing",
                                            "interstitialv2",
                                            "rvInterstitialTimer2",
                                            "interstitialTimer2",
                                            "interstitialTimer2Level",
                                            "radar",
                                            "levelOrder"};

// The save record's copies of the remote values by field name, in the record's order; switches as 0 or 1.
using Copies = std::vector<std::pair<std::string, int>>;

// The order here must match AllZero, because the lists are compared as vectors and a swapped pair
// would fail even with equal values.
Copies CopiesOf(const SaveFile& save)
{
    return {{"Buildings", save.Buildings},
            {"wavesave", save.wavesave},
            {"rvInterstitialTimer", save.rvInterstitialTimer},
            {"interstitialTimer", save.interstitialTimer},
            {"interstitialStartLevel", save.interstitialStartLevel},
            {"interstitialStartTime", save.interstitialStartTime},
            {"interstitialEnabled", save.interstitialEnabled},
            {"bannersEnabled", save.bannersEnabled},
            {"upgradepricing", save.upgradepricing},
            {"v2Ads", save.v2Ads ? 1 : 0},
            {"rvInterstitialTimer2", save.rvInterstitialTimer2},
            {"interstitialTimer2", save.interstitialTimer2},
            {"interstitialStartLevel2", save.interstitialStartLevel2},
            {"radar", save.radar ? 1 : 0},
            {"levelOrder", save.levelOrder}};
}

// The copies in the save file, read back into a fresh record as the next launch would read them.
Copies SavedCopies()
{
    // Dropping the instance in memory forces the next access to load from the file, so a value
    // that was set but not saved shows up as a difference.
    SaveFile::ResetInstanceForTests();
    return CopiesOf(SaveFile::instance());
}

// Works on its own copy of the list and overwrites only fields already in it. A name in changes
// that matches no field is passed over, so spelling matters in the expected rows.
Copies With(Copies copies, const std::map<std::string, int>& changes)
{
    for (auto& [field, value] : copies)
    {
        if (const auto change = changes.find(field); change != changes.end())
        {
            value = change->second;
        }
    }
    return copies;
}

// Spells the field names out instead of using a fresh SaveFile, so the expectations do not depend
// on the record's own initial values.
Copies AllZero()
{
    Copies copies;
    for (const std::string field :
         {"Buildings", "wavesave", "rvInterstitialTimer", "interstitialTimer", "interstitialStartLevel",
          "interstitialStartTime", "interstitialEnabled", "bannersEnabled", "upgradepricing", "v2Ads",
          "rvInterstitialTimer2", "interstitialTimer2", "interstitialStartLevel2", "radar", "levelOrder"})
    {
        copies.emplace_back(field, 0);
    }
    return copies;
}

// The suite's defaults table for the duration of a test.
class DefaultsTable
{
public:
    // The table is process-wide state. The destructor reloads the suite's own one even when a
    // failed ASSERT leaves the test early, and copying is deleted so that one object does one
    // reload.
    explicit DefaultsTable(Sdk::RemoteDefaultTable table) { Sdk::RemoteDefaults::Set(std::move(table)); }
    ~DefaultsTable() { Sdk::RemoteDefaults::Reload(); }
    DefaultsTable(const DefaultsTable&) = delete;
    DefaultsTable& operator=(const DefaultsTable&) = delete;
};

// Covers only five of the fifteen keys, so the same table also tests the fall to 0 for the other
// ten.
const Sdk::RemoteDefaultTable kDefaults{
    {"wavesave", 1}, {"interstitialTimer", 45}, {"interstitialv2", 1}, {"interstitialTimer2Level", 10}, {"radar", 1}};

// What the defaults above give when no key has a remote value.
Copies FromDefaults()
{
    // v2Ads is left at 0 on purpose: its key has the default 1, and only 0 switches it on.
    return With(AllZero(), {{"wavesave", 1}, {"interstitialTimer", 45}, {"interstitialStartLevel2", 10}, {"radar", 1}});
}

GameLoader* Loader()
{
    return SceneManager::activeScene().FindObjectOfType<GameLoader>();
}

// Gives null if the loader, the path or the Image is missing, so a test can assert on the result
// before using it.
Image* BarFill()
{
    GameLoader* loader = Loader();
    Transform* fill = loader != nullptr ? loader->transform().Find("Canvas/Bar/Fill") : nullptr;
    return fill != nullptr ? fill->gameObject().GetComponent<Image>() : nullptr;
}

// The warning and error lines so far.
std::vector<std::string> Problems(const LogCapture& log)
{
    std::vector<std::string> problems;
    for (const LogCapture::Line& line : log.Lines())
    {
        // Takes every level but Info, so an unexpected warning fails a test just as an error does.
        if (line.level != LogLevel::Info)
        {
            problems.push_back(line.text);
        }
    }
    return problems;
}

struct RemoteCase
{
    const char* name;
    Sdk::RemoteDefaultTable defaults;
    std::map<std::string, std::string, std::less<>> remote;
    Copies expected;
    // The number of values expected to be rejected as non-integers, each of which logs one error.
    int notIntegers = 0;
};

std::vector<RemoteCase> RemoteCases()
{
    // The two switches accept one value each: v2Ads is on only when its key is 0, and radar only
    // when its key is 1, so -1 and 2 turn them off. Text must be an integer as a whole: "12abc" is
    // not read as 12 but gives wavesave its default 1, "1.0" leaves radar at its default 1, and
    // "lots" ends at 0 because Buildings has no default.
    return {
        {"every key from its remote value",
         kDefaults,
         {{"Buildings", "2"},
          {"wavesave", "3"},
          {"rvInterstitialTimer", "31"},
          {"interstitialTimer", "46"},
          {"interstitialStartLevel", "4"},
          {"interstitialStartTime", "301"},
          {"interstitialEnabled", "1"},
          {"bannersEnabled", "1"},
          {"upgradepricing", "2"},
          {"interstitialv2", "0"},
          {"rvInterstitialTimer2", "32"},
          {"interstitialTimer2", "61"},
          {"interstitialTimer2Level", "12"},
          {"radar", "1"},
          {"levelOrder", "3"}},
         {{"Buildings", 2},
          {"wavesave", 3},
          {"rvInterstitialTimer", 31},
          {"interstitialTimer", 46},
          {"interstitialStartLevel", 4},
          {"interstitialStartTime", 301},
          {"interstitialEnabled", 1},
          {"bannersEnabled", 1},
          {"upgradepricing", 2},
          {"v2Ads", 1},
          {"rvInterstitialTimer2", 32},
          {"interstitialTimer2", 61},
          {"interstitialStartLevel2", 12},
          {"radar", 1},
          {"levelOrder", 3}}},
        {"no remote values: the suite's defaults, else 0", kDefaults, {}, FromDefaults()},
        {"interstitialv2 1 and radar 0 switch both off",
         kDefaults,
         {{"interstitialv2", "1"}, {"radar", "0"}},
         With(FromDefaults(), {{"v2Ads", 0}, {"radar", 0}})},
        {"interstitialv2 -1 and radar 2 switch both off",
         kDefaults,
         {{"interstitialv2", "-1"}, {"radar", "2"}},
         With(FromDefaults(), {{"v2Ads", 0}, {"radar", 0}})},
        {"neither a value nor a default: 0, which switches v2Ads on", {}, {}, With(AllZero(), {{"v2Ads", 1}})},
        {"values that are no integers count as missing",
         kDefaults,
         {{"Buildings", "lots"}, {"wavesave", "12abc"}, {"interstitialv2", ""}, {"radar", "1.0"}},
         FromDefaults(),
         4},
    };
}

// Its bar's fill as the loader scene sees it: at every Update, and as the scene goes.
class FillRecorder final : public Behaviour
{
public:
    // Static so that the readings outlive the component, which goes with the loader scene. It also
    // outlives a test, so it has to be cleared before use.
    static inline std::vector<float> seen;
    // Has to be set before the first frame is stepped, since both callbacks read through it
    // without a check.
    Image* fill = nullptr;

protected:
    void Update() override { seen.push_back(fill->fillAmount()); }
    // Catches the last value, which is written after the final Update and which no later Update
    // would see.
    void OnDisable() override { seen.push_back(fill->fillAmount()); }
};

} // namespace

// Each row gets a new game and a new defaults table, so nothing saved or read for one row can
// satisfy the next.
TEST(GameLoader, CopiesTheRemoteValuesInTableOrderIntoTheSaveFileBeforeTheGameSceneLoads)
{
    for (const RemoteCase& row : RemoteCases())
    {
        SCOPED_TRACE(row.name);
        // Declared before the game and therefore destroyed after it, so the table stays in place
        // for as long as the game runs.
        DefaultsTable defaults(row.defaults);
        LoaderGame run;
        run.mediation().remoteValues = row.remote;
        run.game.LoadScene(0);

        // The sequence starts in the first frame's Update and, the SDK being up, copies and saves in that
        // frame's task phase; the game scene is three frames of loading away.
        run.game.StepFrames(1);

        EXPECT_EQ(run.journal.keysRead, kKeysInOrder);
        // Checked before the file is read: with scene 0 still active, the copies found there were
        // written ahead of the switch.
        EXPECT_EQ(SceneManager::activeScene().buildIndex(), 0) << "the game scene is still loading";
        EXPECT_EQ(SavedCopies(), row.expected);
        EXPECT_EQ(run.game.ErrorsContaining("is not an integer"), row.notIntegers);
        // The total equals the count of rejected values, so no other error can hide among them.
        EXPECT_EQ(run.game.errors().size(), static_cast<size_t>(row.notIntegers));
    }
}

TEST(GameLoader, NamesTheKeyAndTheValueThatIsNoInteger)
{
    DefaultsTable defaults(kDefaults);
    LoaderGame run;
    run.mediation().remoteValues = {{"wavesave", "12abc"}};
    run.game.LoadScene(0);
    run.game.StepFrames(1);

    // The whole error list is matched, so the message must appear once and name the fallback
    // really used, here the default 1 of wavesave.
    EXPECT_THAT(run.game.errors(),
                ElementsAre("GameLoader: the remote value \"12abc\" of \"wavesave\" is not an integer; 1 is used "
                            "instead"));
}

TEST(GameLoader, ReadsNothingWhileTheMediationSdkIsStarting)
{
    LoaderGame run;
    run.mediation().initializeAtOnce = false;
    run.mediation().remoteValues = {{"radar", "1"}, {"levelOrder", "2"}};
    run.game.LoadScene(0);

    // At 60 frames a second this is 2 s, well inside the 10 s the loader is prepared to wait.
    run.game.StepFrames(120);
    EXPECT_TRUE(run.journal.keysRead.empty());
    EXPECT_EQ(SceneManager::activeScene().buildIndex(), 0);
    ASSERT_NE(BarFill(), nullptr);
    EXPECT_EQ(BarFill()->fillAmount(), 0.0f);

    // The loader has to notice this by itself: the very next frame reads all the keys.
    run.mediation().initialized = true;
    run.game.StepFrames(1);
    EXPECT_EQ(run.journal.keysRead, kKeysInOrder);
    // No defaults table is set in this test, so only the two keys with remote values are checked.
    EXPECT_TRUE(SaveFile::instance().radar);
    EXPECT_EQ(SaveFile::instance().levelOrder, 2);
    // With the frame that did the reading, these make the three frames that loading takes.
    run.game.StepFrames(2);
    EXPECT_EQ(SceneManager::activeScene().buildIndex(), 1);
}

TEST(GameLoader, GoesOnWithTheDefaultsWhenTheMediationSdkNeverStarts)
{
    DefaultsTable defaults(kDefaults);
    LoaderGame run;
    run.mediation().initializeAtOnce = false;
    // Both values differ from the defaults, 99 against 45 and 0 against 1, so a late read would
    // show in the saved copies as well as in the journal.
    run.mediation().remoteValues = {{"interstitialTimer", "99"}, {"radar", "0"}};
    run.game.LoadScene(0);
    LogCapture log;
    // The bound is real time: a game paused on the loader still gets in.
    Time::SetTimeScale(0.0f);

    run.game.StepFrames(594); // 9.9 s
    EXPECT_EQ(SceneManager::activeScene().buildIndex(), 0);
    EXPECT_TRUE(Problems(log).empty());

    // The two stretches stop six frames short of 10 s and six past it, so the test pins the limit
    // without depending on the exact frame.
    run.game.StepFrames(12); // 10.1 s
    EXPECT_TRUE(run.journal.keysRead.empty()) << "nothing is read from an SDK that has not started";
    EXPECT_THAT(Problems(log), ElementsAre("GameLoader: the ad-mediation SDK has not started after 10 s; going on with "
                                           "the default remote values"));
    EXPECT_EQ(SavedCopies(), FromDefaults());
    // Enough even if the wait ended on the last frame stepped above, as that frame and these two
    // complete the load.
    run.game.StepFrames(2);
    EXPECT_EQ(SceneManager::activeScene().buildIndex(), 1);
}

TEST(GameLoader, TheBarFollowsTheLoadUntilTheGameSceneTakesOver)
{
    LoaderGame run;
    run.game.LoadScene(0);
    Image* fill = BarFill();
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->fillMethod(), FillMethod::Horizontal);
    // Readings from earlier recorders would otherwise come first in the list.
    FillRecorder::seen.clear();
    fill->gameObject().AddComponent<FillRecorder>()->fill = fill;
    // Taken while the loader is alive. Unlike a raw pointer, a Ref can be asked after the scene
    // switch and answers null once its object is destroyed.
    const Ref<GameLoader> loader(Loader());

    // Three Updates and one OnDisable give four readings. The first is 0 because frame 1's Update
    // runs before that frame's task phase starts the load.
    run.game.StepFrames(3);

    // The load starts in frame 1's task phase and advances once per frame; at the end of frame 3's update it
    // reports 1 to the bar, which the scene switch then takes away.
    EXPECT_THAT(FillRecorder::seen, ElementsAre(FloatEq(0.0f), FloatEq(0.3f), FloatEq(0.6f), FloatEq(1.0f)));
    const Scene& scene = SceneManager::activeScene();
    EXPECT_EQ(scene.buildIndex(), 1);
    EXPECT_EQ(scene.name(), "Game");
    EXPECT_EQ(loader.Get(), nullptr) << "the loader goes with its scene";
    EXPECT_NE(scene.FindObjectOfType<Camera>(), nullptr);
    ASSERT_NE(Analytics::instance(), nullptr);
    EXPECT_EQ(SceneManager::FindObjectOfType<Analytics>(), Analytics::instance()) << "kept through the load";
    EXPECT_TRUE(run.game.errors().empty());
}
