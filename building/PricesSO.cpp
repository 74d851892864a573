/*
 * Checks the price tables on load and looks prices up at run time. GetPrices copies the tables
 * into a map on first use, and PriceAt reads one entry of the chosen table. The pricing key is
 * read from the save on each call, so a changed key takes effect at the next lookup.
 */
#include "building/PricesSO.h"

#include "simulation/state/SaveFile.h"

#include <cassert>
#include <set>
#include <string>

bool PricesSO::TablesRule::Check(const std::vector<PricesAB>& tables, const Engine::Json* source,
                                 Engine::ReadContext& context) const
{
    if (tables.empty())
    {
        context.Fail("a non-empty array of price tables", source);
        return false;
    }
    bool ok = true;
    bool hasDefault = false;
    std::set<int32_t> keys;
    for (size_t i = 0; i < tables.size(); ++i)
    {
        const int32_t key = tables[i].key;
        hasDefault = hasDefault || key == 0;
        // Checking goes on after an error so that one load reports them all: keys 1, 1 flag both
        // the repeat at index 1 and the missing 0.
        if (!keys.insert(key).second)
        {
            Engine::FieldScope index(context, i);
            Engine::FieldScope field(context, "key");
            context.Error("the key " + std::to_string(key) + " is given to an earlier table too; keys are unique");
            ok = false;
        }
    }
    if (!hasDefault)
    {
        context.Error("no table has the key 0, the table every unknown pricing key falls back to");
        ok = false;
    }
    return ok;
}

const std::vector<int32_t>& PricesSO::GetPrices()
{
    // Later changes to _prices are not seen once the map exists; returned references point into
    // the map.
    if (!_pricesDict)
    {
        _pricesDict.emplace();
        for (const PricesAB& table : _prices)
        {
            _pricesDict->emplace(table.key, table.value);
        }
    }
    const auto found = _pricesDict->find(SaveFile::instance().upgradepricing);
    if (found != _pricesDict->end())
    {
        return found->second;
    }
    const auto fallback = _pricesDict->find(0);
    // Loading refuses tables without key 0; an asset made in code must keep to that too.
    assert(fallback != _pricesDict->end() && "a price asset without the table of key 0");
    return fallback->second;
}

std::optional<int32_t> PricesSO::PriceAt(int level)
{
    const std::vector<int32_t>& prices = GetPrices();
    // With prices 10 and 25, level 1 gives 25 and level 2 gives none.
    if (level < 0 || static_cast<size_t>(level) >= prices.size())
    {
        return std::nullopt;
    }
    return prices[static_cast<size_t>(level)];
}
