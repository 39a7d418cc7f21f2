/*
 * Loads the table of each variant except the default and works out once what its answers need. A
 * variant without a table is passed over, while an exception from a load ends the whole call.
 */
#include "server/served_variants.h"

#include <cstdio>
#include <functional>
#include <string_view>

#include "cli/variant_answers.h"
#include "server/gzip_body.h"

namespace staircase::server {

namespace {

std::string VariantEtag(const VariantTable& table) {
    const std::string_view bytes(reinterpret_cast<const char*>(table.Bytes().data()), table.Bytes().size());
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(std::hash<std::string_view>()(bytes)));
    return std::string("\"") + STAIRCASE_VERSION + '-' + table.Variant().Name() + '-' + hash + '"';
}

}  // namespace

// The members are initialised in their declared order: Geometry and Layers read the member Table,
// and GzipEtag the member Etag, because both parameters have been moved from by then.
ServedVariant::ServedVariant(VariantTable table, std::string etag)
    : Table(std::move(table)), Geometry(Table.Variant()), Layers(CountVariantLayers(Table)), Etag(std::move(etag)),
      GzipEtag(server::GzipEtag(Etag)) {
    StatsJson = cli::VariantLayerJson(Table.Variant(), Layers, Table.Variant().TableFileName());
    if (!StatsJson.empty() && StatsJson.back() == '\n') StatsJson.pop_back();
}

std::vector<ServedVariant> LoadServedVariants(const std::filesystem::path& dataDir) {
    std::vector<ServedVariant> served;
    for (const TVariant& variant : AllVariants()) {
        if (variant.IsDefault()) continue;
        std::optional<VariantTable> table = VariantTable::Load(variant, VariantTablePath(dataDir, variant));
        if (!table) continue;
        // Must come before the move below, which would leave no table bytes to hash.
        std::string etag = VariantEtag(*table);
        served.emplace_back(std::move(*table), std::move(etag));
    }
    return served;
}

}  // namespace staircase::server
