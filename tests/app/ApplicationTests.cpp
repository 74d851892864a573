/*
 * Runs the whole application headless and checks its start from outside: the path from the loader
 * scene to the game scene, the refusal texts for bad content, and the effect of the random seed.
 * The tests look at process-wide state such as the active scene, the save singleton and the global
 * generator, so each Application lives in a scope that ends before the next one is built.
 */
#include "FreshGameTest.h"

#include "app/Application.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/io/DataFolder.h"
#include "engine/io/TemporaryFolder.h"
#include "engine/scene/SceneManager.h"
#include "harness/TestContent.h"
#include "sdk/Services.h"
#include "sdk/TamberAds.h"
#include "sdk/TamberAnalytics.h"
#include "services/Analytics.h"
#include "simulation/state/SaveFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{

using ::testing::HasSubstr;

using ApplicationTest = FreshGameTest;

TEST_F(ApplicationTest, HeadlessRunGoesFromTheLoaderIntoTheGameSceneAndLeavesTheSaveInTheDataFolder)
{
    data.Write("remote_config.json", R"({"radar": 2, "interstitialTimer2Level": 7, "interstitialv2": "0"})");
    {
        // The inner scope destroys the application before the data folder is inspected, so the
        // checks below see what a finished run leaves behind.
        Application app;
        ASSERT_EQ(app.Start(), "");
        EXPECT_EQ(Engine::SceneManager::activeScene().buildIndex(), 0);

        // The desktop mediation SDK takes half a second to start; the game scene loads over three frames.
        for (int frame = 0; frame < 60; ++frame)
        {
            // Sixty steps of 1/60 s make one second: about 30 frames for the SDK and three for the
            // scene load, with the rest to spare.
            app.Step(1.0f / 60.0f);
        }
        EXPECT_EQ(Engine::SceneManager::activeScene().buildIndex(), 1);
        EXPECT_NE(Analytics::instance(), nullptr);
        app.loop().SendQuit();
    }

    EXPECT_TRUE(data.Entries().contains("settings.data"));
    EXPECT_TRUE(data.Entries().contains(Application::kLogFileName));
    // Without this reset the checks could pass on values still held in memory instead of those
    // that were stored.
    SaveFile::ResetInstanceForTests();
    const SaveFile& save = SaveFile::instance();
    // These three follow from the remote config written at the top: the number 2 leaves radar
    // false, 7 is carried over as it is, and the string "0" still gives true for v2Ads.
    EXPECT_FALSE(save.radar);
    EXPECT_EQ(save.interstitialStartLevel2, 7);
    EXPECT_TRUE(save.v2Ads);
}

// One row of content files, as path and text, with the scene to start from. The refusal has to
// contain `expected` as a substring, so a row can name just the offending path.
struct RefusalCase
{
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    int firstScene;
    std::string expected;
};

TEST_F(ApplicationTest, RefusesToStartOnContentErrorsOrAMissingScene)
{
    const std::string loader = R"({"name": "Loader", "components": [{"type": "GameLoader"}]})";
    // Two rows share the same content, a lone loader scene, and differ in firstScene: 2 is refused
    // for scene 2 itself, 0 for scene 1, which the loader would go on to.
    const std::vector<RefusalCase> cases{
        {"a scene names an unknown type",
         {{"scenes/0.json", R"({"name": "Loader", "components": [{"type": "Nonsense"}]})"}},
         0,
         "scenes/0.json"},
        {"a template that is not JSON",
         {{"scenes/0.json", loader}, {"templates/broken.json", "{"}},
         0,
         "templates/broken.json"},
        {"an asset of an unknown type",
         {{"scenes/0.json", loader}, {"assets/odd.json", R"({"type": "NoSuchAsset"})"}},
         0,
         "assets/odd.json"},
        {"no such first scene", {{"scenes/0.json", loader}}, 2, "there is no scene 2 (scenes/2.json)"},
        {"no game scene for the loader to load", {{"scenes/0.json", loader}}, 0, "there is no scene 1 (scenes/1.json)"},
        {"a template that contains itself",
         {{"scenes/0.json", loader},
          {"scenes/1.json", R"({"name": "Game"})"},
          {"templates/a.json",
           R"({"name": "A", "components": [{"type": "BulletDataAuthoring", "_destroyEffect": "template:b"}]})"},
          {"templates/b.json",
           R"({"name": "B", "components": [{"type": "BulletDataAuthoring", "_destroyEffect": "template:a"}]})"}},
         0,
         "templates/a.json: the template contains itself through its template references (a -> b -> a)"},
    };
    for (const RefusalCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        TestContent content;
        for (const auto& [path, text] : row.files)
        {
            content.Write(path, text);
        }
        Application app({.contentRoot = content.Path(), .firstScene = row.firstScene, .randomSeed = std::nullopt});

        const std::string refused = app.Start();

        EXPECT_THAT(refused, HasSubstr("Outpost does not start"));
        EXPECT_THAT(refused, HasSubstr(row.expected));
        EXPECT_EQ(Engine::SceneManager::activeScene().buildIndex(), -1) << "no scene is loaded";
    }
}

} // namespace

TEST_F(ApplicationTest, AGivenSeedMakesTheSameGameEveryRunAndTheClockAnotherOne)
{
    auto drawAfterStart = [](std::optional<uint32_t> seed)
    {
        ApplicationOptions options;
        options.firstScene = 1;
        options.randomSeed = seed;
        Application app(options);
        EXPECT_EQ(app.Start(), "");
        // Drawn while the application is alive and after Start, so the number depends on the seed
        // and on how many draws the start itself made.
        return Engine::GlobalRandom::Range(0, 1 << 30);
    };
    const int first = drawAfterStart(42);
    EXPECT_EQ(drawAfterStart(42), first) << "the scene drew the same numbers during its start";
    // With a range of 2^30 values, two unrelated seeds agree by chance about once in a billion
    // runs.
    EXPECT_NE(drawAfterStart(std::nullopt), first);
}
