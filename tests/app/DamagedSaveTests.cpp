/*
 * Feeds the game damaged saves and checks that it still starts, plays and writes a readable save
 * back. SaveDamage parses one healthy record, spoils it in one of four ways and returns text,
 * which the test encodes as Base64 into settings.data. An application then runs from the loader
 * into the level under a scripted player, and after it is destroyed the file is decoded and parsed
 * again. Damage is drawn from a seeded generator, so a failing row can be repeated from the kind
 * and seed in its trace.
 */
#include "FreshGameTest.h"

#include "app/Application.h"
#include "engine/io/Base64.h"
#include "engine/scene/SceneManager.h"
#include "flow/GameLoader.h"
#include "flow/GameManager.h"
#include "harness/ScriptedPlayer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace
{

using nlohmann::ordered_json;

// A save of a player well into the game, resumed mid-level: every kind of field has a value to damage.
const char* const kSave = R"({
    "level": 0, "analyticLevel": 4, "levelAttempt": 2, "bottles": 40, "dollars": 250,
    "selectedHero": 2, "openedHeroes": [0, 2],
    "gameData": {"_shopLevel": {"car": 2, "player": 1}, "_shopItemBuilt": {"car": true}, "soldierAmount": 1,
                 "engineerAmount": 1, "wave": 1, "subWave": 1, "currentSubWave": 4, "rightHand": 2,
                 "leftHand": 1, "savedFences": [1, 3]},
    "_upgrades": {"fireRate": 2, "damage": 1},
    "Buildings": 1, "wavesave": 1, "canSeeInter": true, "radar": true, "levelOrder": 0,
    "name": "", "hideFlags": 0
})";

// Damages a save the ways a disk, an old version or a curious player might: values, types, nesting and
// length. Seeded, so every run damages the same way.
class SaveDamage
{
public:
    // The numeric value of a kind goes into the generator seed in the test, so reordering these
    // changes which damage each seed produces.
    enum class Kind
    {
        Values,
        Types,
        Nesting,
        Truncation,
    };

    explicit SaveDamage(uint32_t seed) : _random(seed) {}

    // Parses kSave afresh on each call, so damage does not pile up, while _random moves on and a
    // second call gives a different result.
    std::string Damage(Kind kind)
    {
        ordered_json save = ordered_json::parse(kSave);
        switch (kind)
        {
        case Kind::Values:
            // Six picks may hit the same leaf twice, so up to six values change. Strings and
            // booleans can become numbers too.
            for (int i = 0; i < 6; ++i)
            {
                *PickLeaf(save) = AnyNumber();
            }
            return save.dump(4);
        case Kind::Types:
            // A pick may replace a whole container, and a later round may land inside a value that
            // an earlier one put in.
            for (int i = 0; i < 4; ++i)
            {
                *PickNode(save) = AnyValue();
            }
            return save.dump(4);
        case Kind::Nesting:
        {
            // From a little to far past what the parser takes. Written as text: a value that deep would
            // overflow the stack of anything that walks it, this test's own dump included.
            const size_t depth = static_cast<size_t>(Pick({2, 20, 127, 129, 5000}));
            ordered_json* node = PickNode(save);
            // The node's own text becomes the innermost value: depth 2 around 40 gives [[40]] or
            // {"x": {"x": 40}}.
            const std::string inner = node->dump();
            *node = kPlaceholder;
            const bool arrays = Coin();
            const std::string nested = arrays ? std::string(depth, '[') + inner + std::string(depth, ']')
                                              : Repeat("{\"x\": ", depth) + inner + std::string(depth, '}');
            // The placeholder is searched for in its dumped form, quotes included, so the nested
            // text replaces the entire string value and is not left inside quotes.
            std::string text = save.dump(4);
            text.replace(text.find(ordered_json(kPlaceholder).dump()), ordered_json(kPlaceholder).dump().size(),
                         nested);
            return text;
        }
        case Kind::Truncation:
        {
            const std::string text = save.dump(4);
            // The cut keeps between 0 and size - 1 characters, so the text may be empty but is
            // never whole.
            return text.substr(0, std::uniform_int_distribution<size_t>(0, text.size() - 1)(_random));
        }
        }
        return {};
    }

private:
    static constexpr const char* kPlaceholder = "@nested@";

    static std::string Repeat(const std::string& part, size_t times)
    {
        std::string text;
        for (size_t i = 0; i < times; ++i)
        {
            text += part;
        }
        return text;
    }

    bool Coin() { return std::bernoulli_distribution(0.5)(_random); }

    int Pick(std::initializer_list<int> values)
    {
        const std::vector<int> list(values);
        return list[std::uniform_int_distribution<size_t>(0, list.size() - 1)(_random)];
    }

    // Half the draws take one of the listed integers, a quarter 1e38, which no 64-bit integer can
    // hold, and a quarter a negative fraction.
    ordered_json AnyNumber()
    {
        // Held in 64 bits so that kMax + 1 and kMin - 1 are real values just outside the int range
        // instead of overflowing here.
        constexpr int64_t kMax = std::numeric_limits<int>::max();
        constexpr int64_t kMin = std::numeric_limits<int>::min();
        const int64_t choices[] = {kMax, kMin, kMax + 1, kMin - 1, -1, 0, 1, 1000, 1001, 999999999, 7, -7};
        if (Coin())
        {
            return choices[std::uniform_int_distribution<size_t>(0, std::size(choices) - 1)(_random)];
        }
        return Coin() ? ordered_json(1e38) : ordered_json(-0.5);
    }

    ordered_json AnyValue()
    {
        switch (std::uniform_int_distribution<int>(0, 5)(_random))
        {
        case 0:
            return "text";
        case 1:
            return nullptr;
        case 2:
            return true;
        case 3:
            return ordered_json::array({1, "two", nullptr});
        case 4:
            // An object shaped like the shop maps, with a negative count for a known key and a key
            // that kSave does not have.
            return ordered_json{{"car", -3}, {"spaceship", 2}};
        default:
            return AnyNumber();
        }
    }

    // Any value of the save, containers included (never the root).
    ordered_json* PickNode(ordered_json& root)
    {
        // Goes down at least one level, which keeps the root out, then flips a coin before each
        // further one. The emptiness check in the loop condition matters: with no children, size()
        // - 1 would wrap around.
        ordered_json* node = &root;
        do
        {
            std::vector<ordered_json*> children;
            for (ordered_json& child : *node)
            {
                children.push_back(&child);
            }
            node = children[std::uniform_int_distribution<size_t>(0, children.size() - 1)(_random)];
        } while ((node->is_object() || node->is_array()) && !node->empty() && Coin());
        return node;
    }

    // Follows the first child down from a picked node, in the order the keys were written: a pick
    // of gameData ends at the 2 of "car" in _shopLevel. An empty container counts as a leaf.
    ordered_json* PickLeaf(ordered_json& root)
    {
        ordered_json* node = PickNode(root);
        while ((node->is_object() || node->is_array()) && !node->empty())
        {
            node = &node->front();
        }
        return node;
    }

    // Every choice draws from this one generator, so an added or moved draw changes all the damage
    // after it. The standard fixes the engine's sequence but not that of the distributions, so
    // another standard library may damage differently for the same seed.
    std::mt19937 _random;
};

class DamagedSave : public FreshGameTest
{
protected:
    // At this step the loader budget of 450 frames is 15 simulated seconds and the play budget of
    // 300 frames is 10.
    static constexpr float kFrame = 1.0f / 30.0f;
    // The loader waits for the SDKs, copies the remote values and loads the game scene in the background.
    static constexpr int kLoaderFrames = 30 * 15;
    static constexpr int kPlayFrames = 300;
};

// Whatever a save holds, the game goes from the loader into the game scene and the level plays: a damaged save
// costs at most what it held, never the start.
TEST_F(DamagedSave, StillLetsTheGameReachTheGameSceneAndPlay)
{
    using Kind = SaveDamage::Kind;
    struct Row
    {
        const char* name;
        Kind kind;
    };
    const Row kinds[] = {
        {"values", Kind::Values},
        {"types", Kind::Types},
        {"nesting", Kind::Nesting},
        {"truncation", Kind::Truncation},
    };
    constexpr uint32_t kSavesPerKind = 8;
    for (const Row& row : kinds)
    {
        for (uint32_t seed = 1; seed <= kSavesPerKind; ++seed)
        {
            SCOPED_TRACE(std::string(row.name) + ", seed " + std::to_string(seed));
            // Kinds add 0 to 3 to multiples of 7919, so no two of the 32 runs share a seed: seed 1
            // gives 7919 to 7922, seed 2 starts at 15838.
            const std::string damaged = SaveDamage(seed * 7919 + static_cast<uint32_t>(row.kind)).Damage(row.kind);
            // The encoding itself stays valid; the damage is in the JSON beneath it.
            data.Write("settings.data", Engine::Base64::Encode(damaged));
            {
                ApplicationOptions options;
                // The same game seed for each save, so that runs differ by their save alone.
                options.randomSeed = 20261231;
                Application app(options);
                ASSERT_EQ(app.Start(), "");

                for (int frame = 0; frame < kLoaderFrames &&
                                    Engine::SceneManager::activeScene().buildIndex() != GameLoader::kGameSceneIndex;
                     ++frame)
                {
                    app.Step(kFrame);
                }
                // The save is cut to 400 characters in the message because 5000 nested objects
                // alone take 35,000.
                ASSERT_EQ(Engine::SceneManager::activeScene().buildIndex(), GameLoader::kGameSceneIndex)
                    << "the loader went on into the game scene; the save was:\n"
                    << damaged.substr(0, 400);
                ScriptedPlayer player;
                ASSERT_TRUE(player.PlayUntilStarted(app, kFrame, kLoaderFrames)) << "the level started";
                // The level need not be decided in this time; the checks ask that play time passed
                // and that the scene and its manager are still there.
                const ScriptedPlayer::Run run = player.PlayUntilDecided(app, kFrame, kPlayFrames);

                EXPECT_GT(run.seconds, 0.0f);
                EXPECT_EQ(Engine::SceneManager::activeScene().buildIndex(), GameLoader::kGameSceneIndex);
                ASSERT_NE(Managers::GameManager::instance.Get(), nullptr) << "the level is still there";
            }
            // What the game wrote back is a whole record again.
            const std::optional<std::string> written = Engine::Base64::Decode(data.Read("settings.data"));
            ASSERT_TRUE(written.has_value());
            // With exceptions turned off, broken JSON gives a discarded value, which is not an
            // object, so the next assertion fails and prints the text instead of the parse
            // throwing.
            const ordered_json record = ordered_json::parse(*written, nullptr, false);
            ASSERT_TRUE(record.is_object()) << *written;
            EXPECT_TRUE(record["level"].is_number_integer());
            EXPECT_TRUE(record["gameData"].is_object());
        }
    }
}

} // namespace
