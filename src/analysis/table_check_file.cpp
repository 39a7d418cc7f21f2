#include "analysis/table_check_file.h"

#include <functional>
#include <memory>
#include <optional>

#include "analysis/table_rebuild.h"
#include "model/position_index.h"
#include "search/build_stopped.h"
#include "table/block_reader.h"
#include "table/distance_store.h"

namespace staircase {

namespace {

// The share of the progress that the search takes in the fast way; the
// comparison and the sample take the rest.
constexpr double SearchShare = 0.95;

// The fast way to a verdict on the whole table, in `distances`: the build's
// distances, compared with the file, and the sample of the independent
// generator on them. A sound table gets CheckTable's report of a sound
// table; nothing when the file differs from the build, or the sample finds a
// problem, for the check of every rule to report in its own words. Raises
// BuildStopped or LoadStopped when stopped before the sample.
std::optional<TableCheck> CheckAgainstBuild(const TableFile& file, TBuf& distances,
                                            const TableCheckOptions& options) {
    // A stage's own fractions, as a share of the whole from `from` on.
    const auto stage = [&options](double from, double share) -> std::function<void(double)> {
        if (!options.Progress) return {};
        return [&options, from, share](double fraction) { options.Progress(from + share * fraction); };
    };
    SearchDistancesInMemory(distances, options.Threads, options.Stop, stage(0, SearchShare));
    if (!FileHoldsBytes(file, distances.Data(), options.Stop)) return std::nullopt;

    TableCheckOptions sampleOptions = options;
    sampleOptions.Progress = stage(SearchShare, 1 - SearchShare);
    TableCheck check = CheckReferenceSample(distances.Data(), sampleOptions);
    if (check.Stopped) return check;
    if (!check.Sound()) return std::nullopt;
    // Equal to the breadth-first distances, every position keeps the rules.
    check.PositionsChecked = PositionCount;
    return check;
}

TableCheck StoppedCheck(const TableFile& file) {
    TableCheck stopped;
    stopped.Size = file.Size();
    stopped.Stopped = true;
    return stopped;
}

}  // namespace

TableCheck CheckTableFile(const TableFile& file, const TableCheckOptions& options) {
    if (file.Size() != PositionCount) return CheckTable(nullptr, file.Size(), options);
    // One array serves the build's distances and then, only when the file
    // differs from them, the file's bytes: the check needs no more memory
    // than a build.
    const auto table = std::make_unique<TBuf>();
    try {
        const bool whole = options.Sample <= 0 || options.Sample >= PositionCount;
        if (whole) {
            if (std::optional<TableCheck> check = CheckAgainstBuild(file, *table, options)) return *check;
        }
        ReadWholeTable(file, table->Data(), {.Stop = options.Stop});
    } catch (const BuildStopped&) {
        return StoppedCheck(file);
    } catch (const LoadStopped&) {
        return StoppedCheck(file);
    }
    return CheckTable(table->Data(), file.Size(), options);
}

}  // namespace staircase
