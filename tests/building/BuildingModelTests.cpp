/*
 * Tests how an engineer-built fence starts, how it looks as its health changes, and how standing
 * fences get into the save. Fences are described by JSON templates, placed in a scene and
 * converted to entities, which sets their health from the build-on-start flag or the saved list.
 * From then on health is the shared state: the model system picks the shown set from it each
 * frame, and the save system lists fences by it every three seconds. Tests change health directly
 * and step frames to see the result. The saved list must be filled before a fence is placed, since
 * conversion reads it.
 */
#include "BuildingTestSupport.h"

#include "building/EngineeringBuildModels.h"
#include "building/EngineeringBuildingModelSystem.h"
#include "building/FenceSaveSystem.h"
#include "engine/render/ParticleSystem.h"
#include "flow/FlowLevelLink.h"
#include "simulation/BuildingComponents.h"
#include "simulation/LevelLink.h"
#include "simulation/Tags.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using ::testing::UnorderedElementsAre;

// The rows below fill this by position, so the order of the fields matters: {10, false, -1, 0.0f}
// is health, build on start, fence number and share.
struct FenceDesc
{
    int health = 10;
    bool buildOnStart = false;
    int index = -1; // no saved-fence number when below 0
    float maxDamagedPercent = 0.75f;
};

// A fence with both kinds of model sets (entities and scene objects) and a spawn effect.
std::string FenceTemplate(const FenceDesc& desc)
{
    // The fragment carries its own trailing comma, so leaving it empty still gives valid JSON.
    // Without it the fence has no saved number at all.
    std::string saved;
    if (desc.index >= 0)
    {
        saved = R"({"type": "SavedFenceAuthoring", "index": )" + std::to_string(desc.index) + "},";
    }
    return R"({"name": "Fence", "components": [
        {"type": "EngineerBuildingAuthoring", "_priority": 2, "_timePerHp": 0.5, "_health": )" +
           std::to_string(desc.health) + R"(, "_buildOnStart": )" + (desc.buildOnStart ? "true" : "false") + "}," +
           saved + R"(
        {"type": "EngineeringBuildModelsAuthoring", "_damagedEntities": ["#DamagedE"], "_builtEntities": ["#BuiltE"],
         "_damagedGO": ["#DamagedGO"], "_builtGO": ["#BuiltGO"], "_spawnEffect": ["#Effect"],
         "_maxDamagedPercent": )" +
           std::to_string(desc.maxDamagedPercent) + R"(},
        {"type": "ConvertToEntity", "conversionMode": "ConvertAndInjectGameObject"}],
      "children": [{"name": "DamagedE"}, {"name": "BuiltE"}, {"name": "DamagedGO"}, {"name": "BuiltGO"},
                   {"name": "Effect", "components": [)" +
           kQuietEffect + "]}]}";
}

// The model system's view of one placed fence.
struct PlacedFence
{
    // The scene and the object are held by reference, so both must outlive this view.
    BuildingScene& scene;
    Engine::GameObject& object;
    Engine::Entity entity;

    Engine::ParticleSystem& effect()
    {
        return *BuildingScene::Child(object, "Effect").GetComponent<Engine::ParticleSystem>();
    }
    EngineerBuildState state() { return scene.entities().Get<EngineeringBuildModels>(entity).state; }
    // Which sets show: "none", "damaged", "built", or "mixed" when the entity and object sets disagree.
    std::string Shown()
    {
        // The entity set and the object set are read separately and must agree. Both sets showing
        // at once also counts as "mixed", so a switch that forgets to hide the old set is caught.
        const EngineeringBuildModels& models = scene.entities().Get<EngineeringBuildModels>(entity);
        const bool damagedEntity = scene.Enabled(models.damaged.at(0));
        const bool builtEntity = scene.Enabled(models.built.at(0));
        const bool damagedObject = BuildingScene::Child(object, "DamagedGO").activeSelf();
        const bool builtObject = BuildingScene::Child(object, "BuiltGO").activeSelf();
        if (damagedEntity != damagedObject || builtEntity != builtObject || (damagedEntity && builtEntity))
        {
            return "mixed";
        }
        return damagedEntity ? "damaged" : builtEntity ? "built" : "none";
    }
};

// The product is taken in single precision and then rounded, with halves going to the even
// neighbour. 0.75 of 10 is 7.5 and gives 8, while 0.5 of 9 is 4.5 and gives 4. The precision
// matters too: 0.35f lies slightly below 0.35, so a double product would stay under 3.5 and round
// to 3.
TEST(BuildingModels, TheThresholdRoundsTheSinglePrecisionProductHalfToEven)
{
    struct Row
    {
        const char* name;
        float percent;
        int startHealth;
        int threshold;
    };
    const Row rows[] = {
        {"7.5 goes up to the even 8", 0.75f, 10, 8},
        {"4.5 goes down to the even 4", 0.5f, 9, 4},
        {"2.5 goes down to 2", 0.25f, 10, 2},
        {"0.35f times 10 is 3.5 in single precision, so 4", 0.35f, 10, 4},
        {"no share: 0", 0.0f, 10, 0},
        {"the whole health", 1.0f, 600, 600},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Buildings::DamageThreshold(row.percent, row.startHealth), row.threshold);
    }
}

// Health set before each frame, with the set shown after it and whether the spawn effect played in it.
TEST(BuildingModels, EachFrameShowsTheSetItsHealthAsksForAndPlaysTheEffectsOnlyOnEntry)
{
    // Health is what the test writes before the frame; the other fields are what it expects after
    // it.
    struct Frame
    {
        int health;
        const char* shown;
        EngineerBuildState state;
        bool effect;
    };
    struct Row
    {
        const char* name;
        FenceDesc fence;
        std::vector<Frame> frames;
    };
    // With health 10 and a share of 0.75 the threshold is 8: 8 and above is built, 1 to 7 damaged,
    // 0 and below destroyed. In the last row the threshold is 0, yet health 0 is still destroyed,
    // so the check for no health must win over the threshold. The effect belongs to entering the
    // built state, from whichever state, and not to staying in it.
    const Row rows[] = {
        {"not built on start: nothing from the first frame",
         {10, false},
         {{0, "none", EngineerBuildState::destroyed, false}}},
        {"built on start: the built set and its effects on the first frame",
         {10, true},
         {{10, "built", EngineerBuildState::built, true}, {10, "built", EngineerBuildState::built, false}}},
        {"falling from full: built down to the threshold, damaged below, nothing at 0 and below",
         {10, true},
         {{10, "built", EngineerBuildState::built, true},
          {8, "built", EngineerBuildState::built, false},
          {7, "damaged", EngineerBuildState::damaged, false},
          {1, "damaged", EngineerBuildState::damaged, false},
          {0, "none", EngineerBuildState::destroyed, false},
          {-4, "none", EngineerBuildState::destroyed, false}}},
        {"built up by engineers: damaged from 1, built again at the threshold with its effects",
         {10, false},
         {{0, "none", EngineerBuildState::destroyed, false},
          {1, "damaged", EngineerBuildState::damaged, false},
          {7, "damaged", EngineerBuildState::damaged, false},
          {8, "built", EngineerBuildState::built, true},
          {10, "built", EngineerBuildState::built, false}}},
        {"a repair back over the threshold plays the effects again",
         {10, true},
         {{10, "built", EngineerBuildState::built, true},
          {5, "damaged", EngineerBuildState::damaged, false},
          {9, "built", EngineerBuildState::built, true}}},
        {"with no share the building is built from 1",
         {10, false, -1, 0.0f},
         {{0, "none", EngineerBuildState::destroyed, false}, {1, "built", EngineerBuildState::built, true}}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        BuildingScene scene({{"templates/fence.json", FenceTemplate(row.fence)}});
        AddAsRegistered<EngineeringBuildingModelSystem>(scene.world().LateSimulationGroup());
        Engine::GameObject& object = scene.Place("fence");
        PlacedFence fence{scene, object, BuildingScene::EntityOf(object)};
        ASSERT_NE(fence.entity, Engine::Entity::Null);
        // Conversion leaves the state at none, which differs from every real state. That is why a
        // fence built on start counts as entering built on its first frame and plays its effect.
        EXPECT_EQ(fence.state(), EngineerBuildState::none) << "before its first frame";

        for (size_t index = 0; index < row.frames.size(); ++index)
        {
            const Frame& frame = row.frames[index];
            SCOPED_TRACE("frame " + std::to_string(index + 1) + ", health " + std::to_string(frame.health));
            scene.Health(fence.entity).health = frame.health;
            // Stopping and clearing the effect before each frame means that isPlaying() afterwards
            // reports a start in this very frame, not one left running from an earlier frame.
            fence.effect().Stop(true, Engine::ParticleStopBehavior::StopEmittingAndClear);
            scene.game.StepFrames(1);
            EXPECT_EQ(fence.Shown(), frame.shown);
            EXPECT_EQ(fence.state(), frame.state);
            EXPECT_EQ(fence.effect().isPlaying(), frame.effect);
        }
    }
}

// The building conversion: health from _buildOnStart or the attempt's saved fence list, the work site, and the
// tag that keeps the death handling away.
TEST(BuildingConversion, StartsFullWhenBuiltOnStartOrSavedAsStanding)
{
    struct Row
    {
        const char* name;
        FenceDesc fence;
        std::vector<int> savedFences;
        int health;
    };
    // Either source is enough for full health: the flag, or the fence's number in the list. The
    // first row has no number, so the 3 in the list cannot match it, and the last row is full
    // although its number 3 is not listed.
    const Row rows[] = {
        {"neither: starts at 0", {10, false, -1}, {3}, 0},
        {"built on start", {10, true, -1}, {}, 10},
        {"listed as standing", {10, false, 3}, {1, 3}, 10},
        {"not listed", {10, false, 3}, {1, 2}, 0},
        {"empty list of a fresh attempt", {10, false, 3}, {}, 0},
        {"built on start and not listed", {10, true, 3}, {1}, 10},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        BuildingScene scene({{"templates/fence.json", FenceTemplate(row.fence)}});
        // The list is written before Place because the conversion there reads it. No frame is
        // stepped in this test, so the values checked below come from conversion alone.
        SaveFile::instance().gameData.savedFences = row.savedFences;
        const Engine::Entity fence = BuildingScene::EntityOf(scene.Place("fence"));
        ASSERT_NE(fence, Engine::Entity::Null);

        EXPECT_EQ(scene.Health(fence).health, row.health);
        EXPECT_EQ(scene.Health(fence).startHealth, 10);
        const EngineerTarget& target = scene.entities().Get<EngineerTarget>(fence);
        EXPECT_EQ(target.worker, Engine::Entity::Null);
        EXPECT_EQ(target.priority, 2);
        EXPECT_EQ(target.timer, 0.0f);
        EXPECT_EQ(target.timePerHp, 0.5f);
        EXPECT_TRUE(scene.entities().Has<SharedECS::Tags::DontDestroyOnZeroHealthTag>(fence));
        // The saved-fence component exists only for a fence that was given a number; Get is
        // therefore guarded by the same condition.
        EXPECT_EQ(scene.entities().Has<SavedFenceData>(fence), row.fence.index >= 0);
        if (row.fence.index >= 0)
        {
            EXPECT_EQ(scene.entities().Get<SavedFenceData>(fence).index, row.fence.index);
        }
    }
}

// Restoring looks up each fence's number in the list and does not use the entry up, so a single 5
// fills both fences numbered 5. The fence numbered 6 stays at 0.
TEST(BuildingConversion, TwoFencesWithTheSameNumberAreRestoredTogether)
{
    BuildingScene scene({{"templates/fence.json", FenceTemplate({10, false, 5})},
                         {"templates/other.json", FenceTemplate({10, false, 6})}});
    SaveFile::instance().gameData.savedFences = {5};
    const Engine::Entity first = BuildingScene::EntityOf(scene.Place("fence"));
    const Engine::Entity second = BuildingScene::EntityOf(scene.Place("fence", glm::vec3(4.0f, 0.0f, 0.0f)));
    const Engine::Entity other = BuildingScene::EntityOf(scene.Place("other"));
    EXPECT_EQ(scene.Health(first).health, 10);
    EXPECT_EQ(scene.Health(second).health, 10);
    EXPECT_EQ(scene.Health(other).health, 0);
}

TEST(BuildingConversion, ContentOutOfRangeIsRefused)
{
    struct Row
    {
        const char* name;
        std::string component;
    };
    // Each row puts one value out of range and keeps its neighbours valid, so the refusal can only
    // be due to that value.
    const Row rows[] = {
        {"no health", R"({"type": "EngineerBuildingAuthoring", "_health": 0, "_timePerHp": 1})"},
        {"no work time", R"({"type": "EngineerBuildingAuthoring", "_health": 10, "_timePerHp": 0})"},
        {"a negative fence number", R"({"type": "SavedFenceAuthoring", "index": -1})"},
        {"a fence number past the save's", R"({"type": "SavedFenceAuthoring", "index": 1001})"},
        {"a share above the whole", R"({"type": "EngineeringBuildModelsAuthoring", "_maxDamagedPercent": 1.5})"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        BuildingScene scene({{"templates/bad.json", R"({"name": "Bad", "components": [)" + row.component + "]}"}});
        // The refusal comes when the template is loaded, before anything is placed or converted.
        EXPECT_FALSE(scene.game.templates().Load("bad"));
    }
}

// The level flow as the fence save sees it: decided or not.
class DecidedLink final : public SharedECS::LevelLink
{
public:
    // Connecting replaces the level link for the whole program, so the destructor puts the flow's
    // own link back for later tests. Copying is deleted because a copy's destructor would
    // disconnect this one early.
    DecidedLink() { SharedECS::LevelLink::Connect(this); }
    ~DecidedLink() override { SharedECS::LevelLink::Connect(&Managers::FlowLevelLink::Instance()); }
    DecidedLink(const DecidedLink&) = delete;
    DecidedLink& operator=(const DecidedLink&) = delete;
    bool LevelDecided() const override { return decided; }
    bool decided = false;
};

// Frames of 0.5 s of world time: the save comes at 3 s, 6 s, ..., and lists only the standing fences.
TEST(FenceSave, EveryThreeSecondsTheRecordListsTheStandingFences)
{
    BuildingScene scene({{"templates/a.json", FenceTemplate({10, true, 1})},
                         {"templates/b.json", FenceTemplate({10, false, 2})},
                         {"templates/c.json", FenceTemplate({10, true, 4})}},
                        0.5f);
    // Declared after the scene, the link is destroyed before it, so the flow's own link is back by
    // the time the scene is torn down.
    DecidedLink link;
    AddAsRegistered<FenceSaveSystem>(scene.world().SimulationGroup());
    const Engine::Entity a = BuildingScene::EntityOf(scene.Place("a"));
    BuildingScene::EntityOf(scene.Place("b"));
    const Engine::Entity c = BuildingScene::EntityOf(scene.Place("c"));
    // A reference to the live list, so what the save system writes is seen here without reading it
    // again.
    std::vector<int>& record = SaveFile::instance().gameData.savedFences;
    // No fence has the number 99. As long as it is there nothing has been saved, and its absence
    // afterwards shows that a save replaces the list instead of adding to it.
    record = {99};
    const double start = scene.world().Time().ElapsedTime;
    // The start must lie under one frame, or the count of frames up to the first save would no
    // longer hold.
    ASSERT_LT(start, 0.5);

    // World time is counted from the world's creation: the first save comes once 3 s have passed.
    while (scene.world().Time().ElapsedTime + 0.5 < 3.0)
    {
        scene.game.StepFrames(1);
        ASSERT_EQ(record, std::vector<int>{99}) << "saved early, at " << scene.world().Time().ElapsedTime;
    }
    scene.game.StepFrames(1);
    EXPECT_THAT(record, UnorderedElementsAre(1, 4));

    // The fence brought down in between is gone at the next save, not before.
    scene.Health(c).health = 0;
    scene.Health(a).health = 3; // damaged still stands
    // Five more frames end half a second before the next save, so the old list must survive the
    // change of health; the sixth completes the 3 s.
    for (int frame = 0; frame < 5; ++frame)
    {
        scene.game.StepFrames(1);
        ASSERT_THAT(record, UnorderedElementsAre(1, 4)) << "saved again after " << frame + 1 << " frames";
    }
    scene.game.StepFrames(1);
    EXPECT_THAT(record, UnorderedElementsAre(1));

    // Once the level is decided nothing is written, however long it stays so.
    link.decided = true;
    record.clear();
    // Fence 4 stands again, so any save would put numbers into the emptied list. Thirty frames are
    // 15 s, time enough for five saves.
    scene.Health(c).health = 10;
    scene.game.StepFrames(30);
    EXPECT_TRUE(record.empty());
}

} // namespace
