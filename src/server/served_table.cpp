/*
 * Builds the immutable table object that requests share: the variants' tables first, then the
 * default store with its ETag, layer directory and stats text. Everything is worked out before the
 * pointer is returned, so readers need no lock on it.
 */
#include "server/served_table.h"

#include <cstdio>
#include <functional>
#include <string_view>

#include "cli/command_io.h"
#include "cli/layer_report.h"
#include "server/gzip_body.h"
#include "table/data_file.h"

namespace staircase::server {

std::string StoreEtag(const THuf& store) {
    const std::string_view bytes(reinterpret_cast<const char*>(store.Data()), static_cast<size_t>(HufByteCount));
    // Sixteen hexadecimal digits and the terminating null.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(std::hash<std::string_view>()(bytes)));
    return std::string("\"") + STAIRCASE_VERSION + '-' + hash + '"';
}

std::shared_ptr<const ServedTable> LoadServedTable(const std::filesystem::path& dataDir) {
    auto table = std::make_shared<ServedTable>();
    table->DataDir = dataDir;
    try {
        table->Variants = LoadServedVariants(dataDir);
    } catch (const std::exception& failure) {
        // Rethrown as CommandFailure, the type the server's start catches around this load.
        throw cli::CommandFailure(failure.what());
    }
    // A folder of variants' tables alone is served without the default's;
    // with none at all, the default's absence is what is said.
    if (!table->Variants.empty() && !FindDataFile(dataDir).Present) {
        // There is no store to hash here, so the ETag carries a fixed word; Store and Layers stay
        // null and StatsJson empty.
        table->Etag = std::string("\"") + STAIRCASE_VERSION + "-variants\"";
        table->GzipEtag = GzipEtag(table->Etag);
        return table;
    }
    try {
        table->Store = cli::LoadTable(dataDir);
    } catch (const cli::CommandFailure& failure) {
        // With variants loaded, the default's file is present but failed to load, so its own
        // message is enough.
        if (!table->Variants.empty()) throw;
        throw cli::CommandFailure(std::string(failure.what()) +
                                  "; nor is there a variant's table (staircase-NxN-K.dat) in the folder");
    }
    table->Etag = StoreEtag(*table->Store);
    table->GzipEtag = GzipEtag(table->Etag);
    table->Layers = std::make_unique<LayerDirectory>(*table->Store);
    std::string stats = cli::LayerReportJson(table->Layers->Sizes(), DataFilePath(dataDir).filename());
    stats.pop_back();
    table->StatsJson = std::move(stats);
    return table;
}

}  // namespace staircase::server
