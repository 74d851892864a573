/*
 * Supplies the content tests with a few asset types and a fixture whose registry can read them.
 * TestUnit, TestHero and TestSquad declare their fields and limits through the OUTPOST macros and
 * point at each other with AssetRef. ContentTest registers all three in its constructor, so a test
 * only has to write its files into the temporary content root.
 */
#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/content/Asset.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/AssetRef.h"
#include "engine/content/AssetTypeRegistry.h"
#include "engine/content/Fields.h"
#include "engine/core/EnumNames.h"
#include "harness/TestContent.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

// Asset types of the engine's own tests: between them they use every kind of field the reader supports.
enum class TestColour
{
    red = 0,
    green = 1,
    blue = 2,
};
// The names stand in the order of the enumerators, so keep both lists in step when adding a
// colour.
OUTPOST_ENUM_NAMES(TestColour, "red", "green", "blue");

class TestUnit : public Engine::Asset
{
public:
    // Carries its own field list, which lets it serve both as a single nested value and as the
    // element of a list.
    struct Move
    {
        glm::vec2 range{0.0f};
        float speed = 0.0f;
        Engine::AssetRef<Engine::AnimationClip> clip;

        OUTPOST_FIELDS(Move, OUTPOST_FIELD(range), OUTPOST_FIELD(speed), OUTPOST_FIELD(clip));
    };

    std::vector<int> _health;
    std::vector<float> _reach;
    // Defaults such as 2.5 and "unnamed" differ from zero or empty, so a field left alone can be
    // told from one that was cleared.
    float speed = 2.5f;
    bool flying = false;
    std::string label = "unnamed";
    TestColour colour = TestColour::red;
    glm::vec3 offset{0.0f};
    glm::vec4 tint{1.0f};
    // The glm constructor takes w first, so this is the identity rotation.
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Move move;
    std::vector<Move> extraMoves;
    Engine::TemplateRef bullet;
    // Refers to the class still being defined, so AssetRef has to accept an incomplete type here.
    Engine::AssetRef<TestUnit> leader;

    OUTPOST_FIELDS(TestUnit, OUTPOST_FIELD(_health, Engine::NonEmpty(), Engine::Above(0)),
                   OUTPOST_FIELD(_reach, Engine::Between(0, 50)), OUTPOST_FIELD(speed), OUTPOST_FIELD(flying),
                   OUTPOST_FIELD(label), OUTPOST_FIELD(colour), OUTPOST_FIELD(offset), OUTPOST_FIELD(tint),
                   OUTPOST_FIELD(rotation), OUTPOST_FIELD(move), OUTPOST_FIELD(extraMoves), OUTPOST_FIELD(bullet),
                   OUTPOST_FIELD(leader));
};

class TestHero : public TestUnit
{
public:
    float fireRateMod = 1.0f;

    OUTPOST_DERIVED_FIELDS(TestHero, TestUnit, OUTPOST_FIELD(fireRateMod, Engine::Above(0)));
};

class TestSquad : public Engine::Asset
{
public:
    // Zero is also a value a document could write, so the default alone cannot reveal a missing
    // size; the Required rule covers that.
    int size = 0;
    Engine::AssetRef<TestHero> hero;
    std::vector<Engine::AssetRef<TestUnit>> members;

    OUTPOST_FIELDS(TestSquad, OUTPOST_FIELD(size, Engine::Required()), OUTPOST_FIELD(hero, Engine::NotNull()),
                   OUTPOST_FIELD(members));
};

// A content root in a temporary folder, with a registry that knows the test types.
class ContentTest : public ::testing::Test
{
protected:
    ContentTest()
    {
        registry.Register<TestUnit>();
        registry.Register<TestHero>();
        registry.Register<TestSquad>();
    }

    void Write(const std::string& relativePath, const std::string& text) const { folder.Write(relativePath, text); }
    void WriteAll(const std::map<std::string, std::string>& files) const { folder.WriteAll(files); }

    // The content root.
    TestContent folder;
    Engine::AssetTypeRegistry registry;
};
