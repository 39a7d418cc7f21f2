// The distance table as the server answers from it: the store, loaded with
// the tool's checked load, and what is worked out once per table (its
// identity for ETags, the layer sizes and the stats answer, where each
// layer's positions lie for random draws).
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "analysis/layer_directory.h"
#include "server/served_variants.h"
#include "table/distance_store.h"

namespace staircase::server {

struct ServedTable {
    std::filesystem::path DataDir;
    // The default puzzle's table; null when the folder holds only variants'.
    std::unique_ptr<THuf> Store;
    // "\"VERSION-HASH\"": the program's version and a 64-bit hash of the
    // store's bytes, so that replicas with the same table and program give
    // the same ETag and a reloaded table with other distances another one.
    std::string Etag;
    // The ETag of the answers' gzip forms.
    std::string GzipEtag;
    std::unique_ptr<LayerDirectory> Layers;
    // The answer of stats --json for this table, without its line break,
    // naming the file without its folder: where the server keeps its data
    // is none of a client's business.
    std::string StatsJson;
    // The other variants' tables found in the folder.
    std::vector<ServedVariant> Variants;

    // The variant's table, or null when it is not held.
    const ServedVariant* FindVariant(const TVariant& variant) const {
        for (const ServedVariant& served : Variants)
            if (served.Table.Variant() == variant) return &served;
        return nullptr;
    }
};

// Loads the table from `dataDir` as staircase-cli does, and every variant's
// table there; raises cli::CommandFailure with the tool's message when there
// is no table at all or one is damaged.
std::shared_ptr<const ServedTable> LoadServedTable(const std::filesystem::path& dataDir);

// The ETag of a store: its bytes' hash with the program's version.
std::string StoreEtag(const THuf& store);

// The table that requests are answered from. A request takes the current
// table once and keeps it to the end, so that a table swapped in meanwhile
// never mixes with the old one inside an answer; the old table goes with
// its last request.
class TableSlot {
public:
    explicit TableSlot(std::shared_ptr<const ServedTable> table) : current_(std::move(table)) {}
    std::shared_ptr<const ServedTable> Get() const { return current_.load(std::memory_order_acquire); }
    void Put(std::shared_ptr<const ServedTable> table) { current_.store(std::move(table), std::memory_order_release); }

private:
    std::atomic<std::shared_ptr<const ServedTable>> current_;
};

}  // namespace staircase::server
