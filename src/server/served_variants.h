// The variants' tables a server holds beside the default one: every
// staircase-NxN-K.dat in its data folder, each loaded and checked whole, with
// its own ETag and what is worked out once (its layers, its stats answer).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "analysis/variant_analysis.h"
#include "moves/variant_moves.h"
#include "table/variant_table.h"

namespace staircase::server {

struct ServedVariant {
    ServedVariant(VariantTable table, std::string etag);

    VariantTable Table;
    VariantGeometry Geometry;
    VariantLayers Layers;
    std::string Etag;
    std::string GzipEtag;
    std::string StatsJson;  // stats --json, naming the file without its folder
};

// Loads every variant's table found in `dataDir` (the default's excepted).
// Raises std::runtime_error with the load's message for one that is damaged
// or of the wrong size.
std::vector<ServedVariant> LoadServedVariants(const std::filesystem::path& dataDir);

}  // namespace staircase::server
