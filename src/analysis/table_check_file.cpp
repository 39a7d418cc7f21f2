#include "analysis/table_check_file.h"

#include <memory>

#include "table/block_reader.h"
#include "table/distance_store.h"
#include "model/position_index.h"

namespace staircase {

TableCheck CheckTableFile(const TableFile& file, const TableCheckOptions& options) {
    std::unique_ptr<TBuf> table;
    if (file.Size() == PositionCount) {
        table = std::make_unique<TBuf>();
        try {
            ReadWholeTable(file, table->Data(), {.Stop = options.Stop});
        } catch (const LoadStopped&) {
            TableCheck stopped;
            stopped.Size = file.Size();
            stopped.Stopped = true;
            return stopped;
        }
    }
    return CheckTable(table ? table->Data() : nullptr, file.Size(), options);
}

}  // namespace staircase
