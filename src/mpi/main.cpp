// staircase-mpi-build: the distance table built by the ranks of an MPI job,
// byte for byte the table of `staircase-cli build`.
//
//   mpirun -np P staircase-mpi-build [--data DIR] [--parts DIR] [--variant V]
//                                    [--threads N] [--resume | --restart] [--force]
//
// Each rank owns blocks of the index range dealt in turn (index_deal.h),
// keeps two bits per position of its share (layer_codes.h) and its distances
// in a part file in DIR (rank_part_file.h); the passes exchange the
// successors owned elsewhere in bulk (cluster_search.h); after each pass the
// part files and a manifest are a checkpoint (checkpoint.h); at the end the
// table is written with MPI-IO and renamed (cluster_table_write.h). DIR must
// be one folder shared by every rank.
//
// Exit status: 0 built; 1 the build failed or could not start (another
// build in DIR, a checkpoint that does not fit, no room); 2 bad arguments,
// no such directory, or a table already there without --force. A rank that
// dies ends the whole job (Open MPI's rule); the checkpoint stays, and no
// table is written.
#include <mpi.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "cli/layer_report.h"
#include "model/position_index.h"
#include "mpi/build_options.h"
#include "mpi/build_start.h"
#include "mpi/checkpoint.h"
#include "mpi/cluster_messages.h"
#include "mpi/cluster_search.h"
#include "mpi/cluster_table_write.h"
#include "mpi/index_deal.h"
#include "mpi/rank_part_file.h"
#include "mpi/signal_cleanup.h"
#include "table/build_lock.h"
#include "table/data_file.h"
#include "table/folder_room.h"
#include "table/table_name.h"

namespace staircase {
namespace {

namespace fs = std::filesystem;

// The peak resident memory of this process in bytes (VmHWM).
int64_t PeakResidentBytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stoll(line.substr(6)) * 1024;
    return 0;
}

// A line per pass on standard error, from rank 0.
void ReportPass(const PassFigures& pass) {
    int64_t least = pass.RankCounts.front(), most = least;
    for (const int64_t count : pass.RankCounts) {
        least = std::min(least, count);
        most = std::max(most, count);
    }
    const double mean = static_cast<double>(pass.Count) / static_cast<double>(pass.RankCounts.size());
    char spread[96] = "";
    if (pass.RankCounts.size() > 1 && pass.Count > 0)
        std::snprintf(spread, sizeof spread, "; per rank %s to %s (spread %.2f%%)", Grouped(least).c_str(),
                      Grouped(most).c_str(), 100.0 * static_cast<double>(most - least) / mean);
    char line[320];
    std::snprintf(line, sizeof line, "pass %d: %s positions%s; %s requests in %s exchanged in %lld rounds; %.1f s\n",
                  pass.Layer, Grouped(pass.Count).c_str(), spread, Grouped(pass.RequestsSent).c_str(),
                  Megabytes(static_cast<double>(pass.BytesExchanged)).c_str(), static_cast<long long>(pass.Rounds),
                  pass.Seconds);
    std::cerr << line << std::flush;
}

// Broadcasts rank 0's start; the checkpoint's passes go along.
void ShareStart(ClusterStart& start, int rank) {
    int64_t head[2] = {start.Status, start.Resume ? static_cast<int64_t>(start.Resume->LayerCounts.size()) : -1};
    MPI_Bcast(head, 2, MPI_INT64_T, 0, MPI_COMM_WORLD);
    start.Status = static_cast<int>(head[0]);
    if (head[1] < 0) return;
    if (rank != 0) {
        start.Resume.emplace();
        start.Resume->LayerCounts.resize(static_cast<size_t>(head[1]));
    }
    MPI_Bcast(start.Resume->LayerCounts.data(), static_cast<int>(head[1]), MPI_INT64_T, 0, MPI_COMM_WORLD);
}

// Worker threads per rank: the machine's cores shared among the ranks on it.
int32_t DefaultThreads() {
    MPI_Comm node;
    MPI_Comm_split_type(MPI_COMM_WORLD, MPI_COMM_TYPE_SHARED, 0, MPI_INFO_NULL, &node);
    int onNode = 1;
    MPI_Comm_size(node, &onNode);
    MPI_Comm_free(&node);
    const int cores = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    return std::max(1, cores / onNode);
}

// True on every rank when every rank succeeded; each failing rank has
// said why.
bool AllSucceeded(bool succeeded) {
    int all = succeeded ? 1 : 0;
    MPI_Allreduce(MPI_IN_PLACE, &all, 1, MPI_INT, MPI_LAND, MPI_COMM_WORLD);
    return all != 0;
}

int Build(const ClusterBuildOptions& options, int rank, int ranks) {
    const IndexDeal deal{PositionCount, ranks};
    const fs::path table = DataFilePath(options.DataDir);
    const std::string name = table.filename().string();

    std::optional<BuildLock> lock;
    ClusterStart start;
    if (rank == 0) {
        try {
            start = LookBeforeBuilding(options, deal, table, lock);
        } catch (const TableNameTaken& taken) {
            SayError(0, std::string(taken.what()) + (taken.Replaceable ? " (use --force to replace it)" : ""));
            start.Status = 1;
        } catch (const std::exception& failure) {
            SayError(0, failure.what());
            start.Status = 1;
        }
    }
    ShareStart(start, rank);
    if (start.Status != 0) return start.Status;
    const int32_t threads = options.Threads > 0 ? options.Threads : DefaultThreads();

    std::optional<RankPartFile> part;
    const fs::path partPath = PartPath(options.PartsDir.value_or(options.DataDir), name, rank, ranks);
    try {
        std::error_code error;
        if (options.PartsDir && !fs::is_directory(*options.PartsDir, error))
            throw std::runtime_error("no such directory for the parts: " + QuotedPath(*options.PartsDir));
        part.emplace(start.Resume ? RankPartFile::Open(partPath, deal.LocalCount(rank))
                                  : RankPartFile::Create(partPath, deal.LocalCount(rank)));
    } catch (const std::exception& failure) {
        SayError(rank, std::string(failure.what()) + (start.Resume ? " (the checkpoint's part of this rank)" : ""));
    }
    if (!AllSucceeded(part.has_value())) return 1;

    InstallSignalCleanup(rank == 0 ? std::string(ClusterProgram) + ": the job was ended; no table written; the checkpoint "
                                         "of the last finished pass stays in " + QuotedPath(options.DataDir) +
                                         " (run again with --resume to go on from it)\n"
                                   : std::string());
    std::vector<int64_t> layerCounts;
    Checkpoint checkpoint{options.Variant, deal.Count, ranks, IndexDeal::Block, {}};
    try {
        if (start.Resume) layerCounts = start.Resume->LayerCounts;
        // A checkpoint of a finished search (a job that ended in its write,
        // or parts brought together from machines without a shared folder)
        // needs no codes: only the write.
        const bool searched = !layerCounts.empty() && layerCounts.back() == 0;
        if (searched && rank == 0)
            std::cerr << ClusterProgram << ": the checkpoint holds the whole search; writing the table" << std::endl;
        if (!searched) {
            ClusterSearch search(MPI_COMM_WORLD, deal, threads, *part);
            if (rank == 0) {
                const int64_t share = deal.LocalCount(0);
                std::cerr << ClusterProgram << ": " << options.Variant << ", " << Grouped(deal.Count) << " positions on "
                          << ranks << (ranks == 1 ? " rank" : " ranks") << " of " << search.Threads()
                          << (search.Threads() == 1 ? " thread" : " threads") << "; each rank holds about "
                          << Megabytes(static_cast<double>(share) / 4) << " of codes and a part file of "
                          << Megabytes(static_cast<double>(share)) << std::endl;
            }
            if (start.Resume) {
                search.ResumeAfter(static_cast<int32_t>(layerCounts.size()));
                if (rank == 0)
                    std::cerr << ClusterProgram << ": going on after pass " << layerCounts.size() << " from the checkpoint"
                              << std::endl;
            } else {
                search.StartAtGoal(GoalIndex);
            }
            while (layerCounts.empty() || layerCounts.back() != 0) {
                const int32_t layer = static_cast<int32_t>(layerCounts.size()) + 1;
                const PassFigures pass = search.RunPass(layer);
                // The first row counts the goal too.
                layerCounts.push_back(pass.Count + (layer == 1 ? 1 : 0));
                // Every part is flushed before the manifest names its pass.
                MPI_Barrier(MPI_COMM_WORLD);
                if (rank == 0) {
                    checkpoint.LayerCounts = layerCounts;
                    WriteManifest(ManifestPath(options.DataDir, name), checkpoint);
                    ReportPass(pass);
                }
            }
        }
    } catch (const std::bad_alloc&) {
        SayError(rank, "not enough memory for this rank's share; run with more ranks or machines");
        MPI_Abort(MPI_COMM_WORLD, 1);
    } catch (const std::exception& failure) {
        SayError(rank, failure.what());
        MPI_Abort(MPI_COMM_WORLD, 1);
    }

    try {
        WriteClusterTable(MPI_COMM_WORLD, deal, *part, table, options.Force);
    } catch (const ClusterWriteFailed& failure) {
        if (rank == 0)
            SayError(0, std::string(failure.what()) + "; no table written; the checkpoint stays (--resume writes again)");
        return 1;
    }
    // The table is in place: the checkpoint has done its work.
    std::error_code error;
    fs::remove(partPath, error);
    MPI_Barrier(MPI_COMM_WORLD);
    if (rank == 0) fs::remove(ManifestPath(options.DataDir, name), error);

    int64_t peak = PeakResidentBytes();
    std::vector<int64_t> peaks(static_cast<size_t>(ranks));
    MPI_Gather(&peak, 1, MPI_INT64_T, peaks.data(), 1, MPI_INT64_T, 0, MPI_COMM_WORLD);
    if (rank == 0) {
        std::cerr << ClusterProgram << ": table written to " << QuotedPath(table) << "; peak memory per rank:";
        for (const int64_t bytes : peaks) std::cerr << ' ' << Megabytes(static_cast<double>(bytes));
        std::cerr << std::endl;
        std::cout << cli::LayerReportText(cli::SizesFromPasses(layerCounts)) << std::flush;
    }
    return 0;
}

int Run(int argc, char** argv) {
    int rank = 0, ranks = 1;
    MPI_Comm_rank(MPI_COMM_WORLD, &rank);
    MPI_Comm_size(MPI_COMM_WORLD, &ranks);
    ClusterBuildOptions options;
    try {
        options = ReadClusterBuildOptions(argc, argv);
    } catch (const BadArguments& bad) {
        if (rank == 0) SayError(0, std::string(bad.what()) + " (see --help)");
        return 2;
    }
    if (options.Help) {
        if (rank == 0) std::cout << ClusterBuildHelp;
        return 0;
    }
    return Build(options, rank, ranks);
}

}  // namespace
}  // namespace staircase

int main(int argc, char** argv) {
    int provided = 0;
    MPI_Init_thread(&argc, &argv, MPI_THREAD_FUNNELED, &provided);
    const int status = staircase::Run(argc, argv);
    MPI_Finalize();
    return status;
}
