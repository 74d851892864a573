/*
 * Loads price assets with malformed tables and checks that each is refused with its exact error
 * text. Every row writes its own JSON file into a fresh content folder, registers the building
 * asset types and loads the file through a new AssetDatabase.
 */
#include "harness/TestContent.h"

#include "building/BuildingTypes.h"
#include "building/PricesSO.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/AssetTypeRegistry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace
{

using ::testing::ElementsAre;

TEST(PricesSO, TablesWithoutKeyZeroWithAKeyTwiceOrWithoutPricesDoNotLoad)
{
    struct Row
    {
        const char* name;
        const char* prices;
        std::vector<std::string> errors;
    };
    const Row rows[] = {
        {"no key 0",
         R"([{"key": 1, "value": [10]}, {"key": 2, "value": [12]}])",
         {"assets/prices.json: field \"_prices\": no table has the key 0, the table every unknown pricing key "
          "falls back to"}},
        {"a key twice",
         R"([{"key": 0, "value": [10]}, {"key": 3, "value": [12]}, {"key": 3, "value": [14]}])",
         {"assets/prices.json: field \"_prices[2].key\": the key 3 is given to an earlier table too; keys are "
          "unique"}},
        {"no tables",
         "[]",
         {"assets/prices.json: field \"_prices\": expected a non-empty array of price tables, got []"}},
        {"a table without prices",
         R"([{"key": 0, "value": []}])",
         {"assets/prices.json: field \"_prices[0].value\": expected a non-empty array, got []"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        TestContent content;
        // The row's text is spliced in unquoted as the value of _prices, so it must be valid JSON
        // by itself.
        content.Write("assets/prices.json", std::string(R"({"type": "PricesSO", "_prices": )") + row.prices + "}");
        Engine::AssetTypeRegistry registry;
        RegisterBuildingAssets(registry);
        Engine::AssetDatabase assets(registry, content.Path());

        const Engine::AssetResult<PricesSO> result = assets.Load<PricesSO>("prices");

        EXPECT_EQ(result.asset, nullptr);
        // The whole list is compared, so an additional error fails the row as well. Indexes in the
        // messages count from 0: the repeated key 3 is reported at the third table, _prices[2].
        EXPECT_EQ(result.errors, row.errors);
    }
}

} // namespace
