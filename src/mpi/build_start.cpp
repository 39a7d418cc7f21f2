/*
 * Decides whether a cluster build starts afresh, resumes or ends. The checks run in a fixed order:
 * the folder, a table already there, the free room, and only then the lock and the checkpoint, so
 * the manifest is read and old files are removed under the lock. A refusal is printed and returned
 * as a nonzero Status; Status 0 means go on, from Resume if it is set. The lock sits in the
 * caller's optional and so outlasts this call, even when a later check refuses.
 */
#include "mpi/build_start.h"

#include "mpi/cluster_messages.h"
#include "table/data_file.h"
#include "table/folder_room.h"
#include "table/table_name.h"

namespace staircase {

namespace fs = std::filesystem;

namespace {

ClusterStart Ending(int status) {
    ClusterStart start;
    start.Status = status;
    return start;
}

}  // namespace

ClusterStart LookBeforeBuilding(const ClusterBuildOptions& options, const IndexDeal& deal, const fs::path& table,
                                std::optional<BuildLock>& lock) {
    std::error_code error;
    // With an error code the test does not throw: a path that cannot be examined counts as no
    // directory.
    if (!fs::is_directory(options.DataDir, error)) {
        SayError(0, "no such directory: " + QuotedPath(options.DataDir));
        return Ending(2);
    }
    if (!options.Force && LookAtTableName(table).Kind == NameKind::RegularFile) {
        SayError(0, "a table is already there: " + QuotedPath(table) + " (use --force to build it again)");
        return Ending(2);
    }
    CheckTableNameForBuild(table, options.Force);
    const std::string name = table.filename().string();
    const fs::path manifest = ManifestPath(options.DataDir, name);
    // The table's room and that of the part files, which the table's write
    // reads from while it writes.
    const FolderSpace space = SpaceOfFolder(options.DataDir);
    // One byte per position for the table, a second for the part files unless --parts puts them
    // elsewhere, and 1 MiB over. For 1,000,000 positions without --parts that is 2,000,000 +
    // 1,048,576 = 3,048,576 bytes.
    const uint64_t needed = (options.PartsDir ? 1 : 2) * static_cast<uint64_t>(deal.Count) + (1 << 20);
    // A resumed build already has its part files on disk, so the full sum would count them twice.
    if (!options.Resume && space.AvailableBytes != Unlimited && space.AvailableBytes + space.ReclaimableBytes < needed) {
        SayError(0, "not enough room in " + QuotedPath(options.DataDir) + ": the part files and the table need " +
                        Megabytes(static_cast<double>(needed)) + ", " +
                        Megabytes(static_cast<double>(space.AvailableBytes)) + " are free");
        return Ending(1);
    }
    lock.emplace(options.DataDir);

    ClusterStart start;
    std::optional<Checkpoint> found = ReadManifest(manifest);
    if (options.Resume) {
        if (!found) {
            SayError(0, "no checkpoint to resume from in " + QuotedPath(options.DataDir) + " (no " +
                            QuotedPath(manifest) + ")");
            return Ending(1);
        }
        // These values settle which position each place in a part file stands for, so all of them
        // must match before the files can be read on.
        if (found->Variant != options.Variant || found->Positions != deal.Count || found->Block != IndexDeal::Block) {
            SayError(0, "the checkpoint in " + QuotedPath(options.DataDir) + " is of another build (variant " +
                            found->Variant + ", " + Grouped(found->Positions) + " positions)");
            return Ending(1);
        }
        // Checked apart from the rest because the user can put this right, and the message gives
        // the number of ranks to use.
        if (found->Ranks != deal.Ranks) {
            SayError(0, "the checkpoint in " + QuotedPath(options.DataDir) + " was made by " +
                            std::to_string(found->Ranks) + " ranks: resume it with mpirun -np " +
                            std::to_string(found->Ranks));
            return Ending(1);
        }
        start.Resume = found;
        return start;
    }
    if (found && !options.Restart) {
        SayError(0, "a checkpoint after pass " + std::to_string(found->Layer()) + " is in " +
                        QuotedPath(options.DataDir) + ": use --resume to go on from it, or --restart to discard it");
        return Ending(1);
    }
    // A fresh start: whatever an earlier build left (its manifest first, so
    // that no half-removed checkpoint looks whole).
    fs::remove(manifest, error);
    // Without --parts both entries are the same folder, and the second scan finds nothing more.
    // Matching the prefix alone also catches part files made with another number of ranks.
    for (const fs::path& folder : {options.DataDir, options.PartsDir.value_or(options.DataDir)})
        for (const auto& entry : fs::directory_iterator(folder, error))
            if (entry.path().filename().string().rfind(name + ".part-", 0) == 0) fs::remove(entry.path(), error);
    return start;
}

}  // namespace staircase
