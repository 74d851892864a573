#pragma once

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

// The price tables of a shop zone: one table per pricing key, each the price of level 0, level 1, and so on.
// The remote value "upgradepricing" (SaveFile::upgradepricing) picks the table; a key that no table has takes
// the table of key 0. A zone sells as many levels as its table has prices and then is sold out.
//
// Content must give at least one table, unique keys, one of them 0, and at least one price in every table:
// a file that breaks this does not load.
class PricesSO final : public Engine::Asset
{
public:
    // One table: its pricing key and its prices by level.
    struct PricesAB
    {
        int32_t key = 0;
        std::vector<int32_t> value;

        OUTPOST_FIELDS(PricesAB, OUTPOST_FIELD(key), OUTPOST_FIELD(value, Engine::NonEmpty()));
    };

    // Non-empty, keys unique, one of them 0.
    struct TablesRule
    {
        bool Check(const std::vector<PricesAB>& tables, const Engine::Json* source, Engine::ReadContext& context) const;
    };

    OUTPOST_FIELDS(PricesSO, OUTPOST_FIELD(_prices, TablesRule{}));

    // The table of the current pricing key, else the table of key 0.
    const std::vector<int32_t>& GetPrices();
    // The price of `level` in that table; none past its last level (the zone is sold out there).
    std::optional<int32_t> PriceAt(int level);

private:
    std::vector<PricesAB> _prices;
    // Built from _prices on first use and kept for the asset's life.
    std::optional<std::map<int32_t, std::vector<int32_t>>> _pricesDict;
};
