/*
 * Drives a standing bonus zone by hand and checks its timer, its bar, its ad request and what the
 * granted reward changes. ZoneGame builds the zone from a JSON template; a test calls Activate to
 * offer it, then Stand and Leave in place of the zone system, and reads the requests from the
 * recorded mediation calls. The last test feeds templates and settings with times of zero or less
 * to the loader and checks that they are refused with an error naming the field.
 */
#include "BonusTestSupport.h"

#include "building/MagnetMineAuthoring.h"
#include "building/MagnetMineBonus.h"
#include "building/ShopZoneData.h"
#include "building/StandingBonusZoneController.h"
#include "engine/ecs/EntityCommandBuffer.h"
#include "engine/ecs/EntityCommandBufferSystem.h"
#include "simulation/BonusComponents.h"
#include "simulation/NukeSettingsSO.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace
{

using ::testing::ElementsAre;

// The tests lean on these values: the 3 s stand time sets the expected fills, and "Mine_rv" is the
// text Requests() looks for. Fill and Sign start inactive so that an offer can be seen to show
// them, while Mesh starts active. The "#" references are paths from the root, so renaming a child
// means changing its references and the paths given to Part().
constexpr const char* kZoneTemplate = R"({"name": "Zone", "components": [
    {"type": "StandingBonusZoneController", "_adEventName": "Mine_rv", "_standTime": 3, "_bonus": "#Mine",
     "_fill": "#Canvas/Fill", "_adImage": "#Canvas/Sign"}],
  "children": [
    {"name": "Canvas", "children": [
        {"name": "Fill", "active": false, "components": [{"type": "Image"}]},
        {"name": "Sign", "active": false}]},
    {"name": "Mine", "components": [{"type": "MagnetMineBonus", "lifeTime": 5, "radius": 4, "_mesh": "#Mine/Mesh"}],
     "children": [{"name": "Mesh"}]},
    {"name": "MineEntity", "components": [{"type": "MagnetMineAuthoring", "_bonus": "#Mine"},
        {"type": "ConvertToEntity"}]}]})";

// A standing zone with a magnet mine, offered, and the controller's calls made by hand as the zone system
// makes them.
class ZoneGame
{
public:
    ZoneGame()
    {
        bonuses.combat.content.Write("templates/zone.json", kZoneTemplate);
        root = Engine::Instantiate(Engine::TemplateRef("zone"));
        EXPECT_NE(root, nullptr);
        zone = root->GetComponent<StandingBonusZoneController>();
        mine = root->transform().Find("Mine")->gameObject().GetComponent<MagnetMineBonus>();
        // One frame lets the new objects start and the mine's entity be set up before a test reads
        // them.
        bonuses.combat.game.StepFrames(1);
        // Drops the calls recorded during start-up, so that a test sees just those made after it.
        bonuses.combat.game.sdk().mediation.calls.clear();
    }

    // One call stands for one frame of that many seconds with the player inside. The command
    // buffer and the zone data last for this call alone, and the helper does not play the buffer
    // back.
    void Stand(float seconds)
    {
        Engine::EntityCommandBuffer ecb;
        ShopZoneData data;
        zone->PlayerInTrigger(seconds, ecb, bonuses.combat.entities(), data);
    }
    void Leave(float seconds) { zone->PlayerNotInTrigger(seconds); }
    float Fill() { return Part("Canvas/Fill").GetComponent<Engine::Image>()->fillAmount(); }
    Engine::GameObject& Part(const std::string& path) { return root->transform().Find(path)->gameObject(); }
    // Compares the whole recorded call, so a request of another ad type or under another event
    // name does not count.
    int Requests()
    {
        int requests = 0;
        for (const std::string& call : bonuses.combat.game.sdk().mediation.calls)
        {
            requests += call == "ShowAd(Rewarded, Mine_rv)" ? 1 : 0;
        }
        return requests;
    }
    bool MineLive() { return bonuses.combat.entities().IsEnabled(mine->entity); }

    // The game owns the objects that the pointers below refer to, so they must not be used beyond
    // its lifetime.
    BonusGame bonuses;
    Engine::GameObject* root = nullptr;
    StandingBonusZoneController* zone = nullptr;
    MagnetMineBonus* mine = nullptr;
};

TEST(StandingBonusZone, FillsWhileStoodInDrainsTwiceAsFastAndAsksOnceItIsFull)
{
    struct Step
    {
        bool in;
        float seconds;
    };
    struct Row
    {
        const char* name;
        std::vector<Step> steps;
        float timer;
        float fill;
        int requests;
    };
    // The expected values follow from a 3 s stand time and a drain at twice the fill rate. In the
    // first row 2 - 2 × 0.5 leaves 1 s, a fill of 1/3. In the second 1 - 2 × 2 would be -3 and is
    // held at 0. In the last one frame of 7 s gives one request and a timer of 0: the 4 s left
    // over are dropped, not carried into the next round.
    for (const Row& row :
         {Row{"2 s in, 0.5 s out", {{true, 2.0f}, {false, 0.5f}}, 1.0f, 1.0f / 3.0f, 0},
          Row{"drained below nothing stays at 0", {{true, 1.0f}, {false, 2.0f}}, 0.0f, 0.0f, 0},
          // The bar shows full in the frame of the request, and fills from 0 again from the next.
          Row{"reaching the stand time asks once and starts again", {{true, 2.0f}, {true, 1.0f}}, 0.0f, 1.0f, 1},
          Row{"standing on after the request fills again", {{true, 3.0f}, {true, 1.5f}}, 1.5f, 0.5f, 1},
          Row{"a long frame past the stand time fills the bar no further than full", {{true, 7.0f}}, 0.0f, 1.0f, 1}})
    {
        SCOPED_TRACE(row.name);
        // A new game for each row, so neither the timer nor the recorded requests carry over from
        // the row before.
        ZoneGame zones;
        zones.zone->Activate();
        for (const Step& step : row.steps)
        {
            step.in ? zones.Stand(step.seconds) : zones.Leave(step.seconds);
        }
        EXPECT_FLOAT_EQ(zones.zone->timer(), row.timer);
        EXPECT_FLOAT_EQ(zones.Fill(), row.fill);
        EXPECT_EQ(zones.Requests(), row.requests);
    }
}

TEST(StandingBonusZone, TheFillStaysWithinItsBar)
{
    ZoneGame zones;
    zones.zone->Activate();
    zones.Stand(2.5f);
    EXPECT_NEAR(zones.Fill(), 2.5f / 3.0f, 1e-6f);
    // Brings the timer to 2.75 s, still short of 3 s, so the bar is near its end with no request
    // made.
    zones.Stand(0.25f);
    EXPECT_LE(zones.Fill(), 1.0f);
}

TEST(StandingBonusZone, AnOfferShowsTheSignAndTheMineAndItsRewardLiftsTheMineAndSwitchesTheZoneOff)
{
    ZoneGame zones;
    // The template leaves the mesh active, so it was hidden in code by the end of the fixture's
    // first frame.
    EXPECT_FALSE(zones.Part("Mine/Mesh").activeSelf()) << "hidden until the zone is offered";
    EXPECT_FALSE(zones.MineLive());
    SharedECS::LevelLink::Current().PlayedLayout()->SpawnManager()->SetCurrentSubwaveForTests(3);

    zones.zone->Activate();
    EXPECT_TRUE(zones.Part("Canvas/Sign").activeSelf());
    EXPECT_TRUE(zones.Part("Canvas/Fill").activeSelf());
    EXPECT_TRUE(zones.Part("Mine/Mesh").activeSelf());

    zones.Stand(3.0f);
    // Stops the test here if no ad was asked for, since the grant that follows answers that
    // request.
    ASSERT_EQ(zones.Requests(), 1);
    ASSERT_TRUE(zones.bonuses.Grant());
    EXPECT_TRUE(zones.zone->activated());
    EXPECT_FALSE(zones.Part("Canvas/Sign").activeSelf());
    EXPECT_FALSE(zones.Part("Canvas/Fill").activeSelf());
    EXPECT_EQ(zones.bonuses.combat.Count("Mine_rv"), 1);
    // Five seconds exceed the whole stand time, so a zone that went on counting would have asked a
    // second time.
    zones.Stand(5.0f);
    EXPECT_EQ(zones.Requests(), 1) << "a granted zone asks no more";

    // The reward's effect on the entities is read after a full frame, while the sign and the bar
    // were already hidden right after the grant.
    zones.bonuses.combat.game.StepFrames(1);
    EXPECT_TRUE(zones.MineLive()) << "the mine comes alive from the end of the frame";
    EXPECT_FALSE(zones.bonuses.combat.entities().IsEnabled(zones.zone->triggerEntity));

    // Offered again, it starts over.
    zones.zone->Activate();
    // Activate has to undo what the grant left behind: the activated flag was true, and the 3 s of
    // standing had filled the bar.
    EXPECT_FALSE(zones.zone->activated());
    EXPECT_FLOAT_EQ(zones.Fill(), 0.0f);
}

TEST(BonusContent, RefusesTimesThatCouldNeverRun)
{
    struct Row
    {
        const char* name;
        const char* file;
        const char* text;
        const char* expected;
    };
    // Apart from its time, a row is meant to be complete: the heal rows supply the child, the
    // button and the bonus their references need, so that the time is what gets refused. The
    // expected text holds the file, object, component and field, and a nested field is written
    // with a dot, as in "_heal.healTime".
    for (
        const Row& row :
        {Row{"a stand time of 0", "templates/bad.json",
             R"({"name": "Zone", "components": [{"type": "StandingBonusZoneController", "_adEventName": "Mine_rv",
                  "_standTime": 0}]})",
             "templates/bad.json: object \"Zone\": component \"StandingBonusZoneController\": field \"_standTime\": "
             "expected a number > 0, got 0"},
         Row{"a heal time of 0", "templates/bad.json",
             R"({"name": "Bonuses", "components": [{"type": "BonusManager",
                  "_heal": {"type": "nuke", "eventName": "Heal_rv", "bonus": "#Heal", "healTime": 0}}],
                  "children": [{"name": "Heal", "components": [{"type": "Button"},
                      {"type": "HealBonus", "_button": "#Heal"}]}]})",
             "templates/bad.json: object \"Bonuses\": component \"BonusManager\": field \"_heal.healTime\": expected a "
             "number > 0, got 0"},
         Row{"a negative heal time", "templates/bad.json",
             R"({"name": "Bonuses", "components": [{"type": "BonusManager",
                  "_heal": {"type": "nuke", "eventName": "Heal_rv", "bonus": "#Heal", "healTime": -1}}],
                  "children": [{"name": "Heal", "components": [{"type": "Button"},
                      {"type": "HealBonus", "_button": "#Heal"}]}]})",
             "templates/bad.json: object \"Bonuses\": component \"BonusManager\": field \"_heal.healTime\": expected a "
             "number > 0, got -1"}})
    {
        SCOPED_TRACE(row.name);
        // The rows write to the same file name, so a game of its own keeps one row's content and
        // errors away from the next.
        BonusGame bonuses;
        bonuses.combat.content.Write(row.file, row.text);
        // A refused field fails the whole template: the caller gets null, not an object with a
        // default time.
        EXPECT_EQ(Engine::Instantiate(Engine::TemplateRef("bad")), nullptr);
        EXPECT_GE(bonuses.combat.game.ErrorsContaining(row.expected), 1);
    }
    for (const char* duration : {"0", "-2"})
    {
        SCOPED_TRACE(std::string("a nuke duration of ") + duration);
        BonusGame bonuses;
        // The number is pasted in as text, so the same string serves as the value in the file and
        // as the end of the expected message.
        bonuses.combat.content.Write("assets/bad_nuke.json",
                                     std::string(R"({"type": "NukeSettingsSO", "_radius": 10, "_duration": )") +
                                         duration + "}");
        EXPECT_EQ(bonuses.combat.game.assets().Load<NukeSettingsSO>("bad_nuke").asset, nullptr);
        EXPECT_EQ(
            bonuses.combat.game.ErrorsContaining(std::string("assets/bad_nuke.json: field \"_duration\": expected a "
                                                             "number > 0, got ") +
                                                 duration),
            1);
    }
}

} // namespace
