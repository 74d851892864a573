// The game's folders are layers, each allowed to include only itself and the layers below it:
//
//   engine <- sdk <- state (simulation/state) <- services <- simulation <- building <- flow <- app
//
// Every header is reachable from the repository root, so the build alone does not stop a wrong-way
// include: a header-only use links fine. This test reads every source file of the layers and fails on
// any include that points up the order.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace
{

namespace fs = std::filesystem;

// The layers from the bottom up, each with the folder that holds it. simulation/state is named before
// simulation, so the longer folder wins.
struct Layer
{
    const char* name;
    const char* folder;
    int rank;
};
constexpr Layer kLayers[] = {
    {"engine", "engine/", 0},
    {"sdk", "sdk/", 1},
    {"state", "simulation/state/", 2},
    {"services", "services/", 3},
    {"simulation", "simulation/", 4},
    {"building", "building/", 5},
    {"flow", "flow/", 6},
    {"app", "app/", 7},
};

// The layer a repository path (or an include path, which is written from the root) belongs to.
std::optional<Layer> LayerOf(std::string_view path)
{
    for (const Layer& layer : kLayers)
    {
        if (path.starts_with(layer.folder))
        {
            return layer;
        }
    }
    return std::nullopt;
}

// Why `file` may not include `included`, or nothing when it may. Includes of the libraries (<...>) and of
// paths outside the layers are not the order's business.
std::optional<std::string> WrongWay(std::string_view file, std::string_view included)
{
    const std::optional<Layer> from = LayerOf(file);
    const std::optional<Layer> to = LayerOf(included);
    if (!from || !to || to->rank <= from->rank)
    {
        return std::nullopt;
    }
    return std::string(file) + " includes \"" + std::string(included) + "\": " + to->name + " is above " + from->name;
}

// Every `#include "..."` of a file, with its line number.
std::vector<std::pair<int, std::string>> QuotedIncludes(const fs::path& file)
{
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<std::pair<int, std::string>> found;
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
    {
        std::smatch match;
        if (std::regex_search(line, match, include))
        {
            found.emplace_back(number, match[1].str());
        }
    }
    return found;
}

} // namespace

TEST(LayerOrder, TheRuleRefusesEveryUpwardIncludeAndOnlyThose)
{
    struct Row
    {
        const char* file;
        const char* included;
        bool refused;
    };
    for (const Row& row : {
             Row{"simulation/DamageSystem.cpp", "flow/GameManager.h", true},
             Row{"simulation/BonusOffer.cpp", "building/BonusManager.h", true},
             Row{"simulation/state/SaveFile.cpp", "simulation/Components.h", true},
             Row{"services/AdsManager.cpp", "simulation/EnemySpawnManager.h", true},
             Row{"engine/ecs/World.cpp", "sdk/Services.h", true},
             Row{"sdk/TamberAds.cpp", "simulation/state/SaveFile.h", true},
             Row{"building/SoldierSystem.h", "flow/HeroSpawner.h", true},
             Row{"flow/LevelManager.h", "app/GameSystems.h", true},
             Row{"flow/GameManager.cpp", "building/SoldierSystem.h", false},
             Row{"simulation/EnemySpawnManager.cpp", "services/InAppReview.h", false},
             Row{"services/Analytics.cpp", "simulation/state/SaveFile.h", false},
             Row{"simulation/DamageSystem.cpp", "simulation/Components.h", false},
             Row{"app/GameSystems.cpp", "flow/GameManager.h", false},
             Row{"engine/ecs/World.cpp", "engine/core/Log.h", false},
         })
    {
        SCOPED_TRACE(std::string(row.file) + " -> " + row.included);
        EXPECT_EQ(WrongWay(row.file, row.included).has_value(), row.refused);
    }
}

TEST(LayerOrder, NoSourceFileIncludesALayerAboveItsOwn)
{
    const fs::path root = OUTPOST_SOURCE_DIR;
    std::vector<std::string> problems;
    int filesRead = 0;
    for (const Layer& layer : kLayers)
    {
        const fs::path folder = root / layer.folder;
        ASSERT_TRUE(fs::is_directory(folder)) << folder;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp"))
            {
                continue;
            }
            const std::string file = entry.path().lexically_relative(root).generic_string();
            // simulation/state is a layer of its own: its files are read under their own folder.
            if (LayerOf(file)->folder != std::string_view(layer.folder))
            {
                continue;
            }
            ++filesRead;
            for (const auto& [line, included] : QuotedIncludes(entry.path()))
            {
                if (std::optional<std::string> problem = WrongWay(file, included))
                {
                    problems.push_back(*problem + " (line " + std::to_string(line) + ")");
                }
            }
        }
    }
    EXPECT_GT(filesRead, 0) << "no source files found below " << root;
    std::string report;
    for (const std::string& problem : problems)
    {
        report += "\n  " + problem;
    }
    EXPECT_TRUE(problems.empty()) << "includes against the layer order "
                                     "(engine <- sdk <- state <- services <- simulation <- building <- flow <- app):"
                                  << report;
}
