/*
 * Turns the command line into a ClusterBuildOptions, or raises BadArguments saying what is wrong
 * with it. Each long option maps to a letter that the switch handles. A value that can be judged
 * alone is checked there, while checks that need the whole line come after the loop, so the order
 * of the options does not matter. Nothing is printed here and no folder is looked at; --help just
 * sets a flag, and a fault elsewhere on the line still raises.
 */
#include "mpi/build_options.h"

#include <getopt.h>

#include <cstdlib>

namespace staircase {

// The defaults and the range of --threads are plain text here, so a change to the options struct
// or to the checks below has to be repeated by hand.
const char ClusterBuildHelp[] =
    "Usage: mpirun -np P staircase-mpi-build [--data DIR] [--parts DIR] [--variant V]\n"
    "                                        [--threads N] [--resume | --restart] [--force]\n"
    "\n"
    "Builds the distance table with the P ranks of an MPI job, on one machine or\n"
    "many: the same file as `staircase-cli build`. Each rank holds a quarter byte per\n"
    "position of its share and its distances in a part file in DIR; after each pass\n"
    "the part files and a manifest are a checkpoint that --resume goes on from.\n"
    "DIR must be one folder that every rank sees (a shared folder on a cluster).\n"
    "Standard error shows each pass (positions, their spread over the ranks, the\n"
    "bytes exchanged); standard output the positions per distance, as stats does.\n"
    "\n"
    "Options:\n"
    "  --data DIR     the folder to write the table into (default: the current folder)\n"
    "  --parts DIR    where each rank keeps its part file (default: the --data folder);\n"
    "                 a folder on each machine's own disk spares the shared folder\n"
    "                 the writes of every pass\n"
    "  --variant V    the puzzle, NxN-K (default: 6x6-10; the only one so far)\n"
    "  --threads N    worker threads per rank, 1 to 256 (default: the machine's cores\n"
    "                 shared among its ranks)\n"
    "  --resume       go on from the checkpoint in DIR (with as many ranks as made it)\n"
    "  --restart      start from the house, discarding a checkpoint in DIR\n"
    "  --force        build again when a table is already there\n"
    "  -h, --help     print this help and exit\n"
    "\n"
    "Example:\n"
    "  mpirun -np 4 staircase-mpi-build --data /shared/tables\n";

ClusterBuildOptions ReadClusterBuildOptions(int argc, char** argv) {
    // The letters are labels for the switch. Of them, 'h' alone is also in the short option
    // string, so -h works and -d does not.
    static const option longOptions[] = {
        {"data", required_argument, nullptr, 'd'},   {"variant", required_argument, nullptr, 'v'},
        {"threads", required_argument, nullptr, 't'}, {"resume", no_argument, nullptr, 'r'},
        {"restart", no_argument, nullptr, 'R'},      {"force", no_argument, nullptr, 'f'},
        {"help", no_argument, nullptr, 'h'},         {"parts", required_argument, nullptr, 'p'},
        {nullptr, 0, nullptr, 0},
    };
    ClusterBuildOptions options;
    // Keeps getopt from printing messages of its own; the exceptions carry them instead.
    opterr = 0;
    // getopt keeps its place in a global, so this makes each call read from the first argument.
    optind = 1;
    // The leading + stops the scan at the first argument that is not an option, which the check
    // after the loop then reports.
    for (int c; (c = ::getopt_long(argc, argv, "+h", longOptions, nullptr)) != -1;) {
        switch (c) {
            case 'd':
                if (!*optarg) throw BadArguments("--data needs a folder");
                options.DataDir = optarg;
                break;
            case 'p':
                if (!*optarg) throw BadArguments("--parts needs a folder");
                options.PartsDir = optarg;
                break;
            case 'v': options.Variant = optarg; break;
            case 't': {
                char* end = nullptr;
                const long threads = std::strtol(optarg, &end, 10);
                // An empty value is refused, and so is "8x", where `end` stops at the x. A number
                // too large for a long comes back as the largest long and fails the range. Since 0
                // is refused, Threads stays 0 only when the option was not given.
                if (!*optarg || *end || threads < 1 || threads > 256)
                    throw BadArguments(std::string("--threads takes a number from 1 to 256, not '") + optarg + "'");
                options.Threads = static_cast<int32_t>(threads);
                break;
            }
            case 'r': options.Resume = true; break;
            case 'R': options.Restart = true; break;
            case 'f': options.Force = true; break;
            case 'h': options.Help = true; break;
            case ':': throw BadArguments(std::string(argv[optind - 1]) + " needs a value");
            default: throw BadArguments(std::string("unknown option '") + argv[optind - 1] + "'");
        }
    }
    if (optind < argc) throw BadArguments(std::string("unexpected argument '") + argv[optind] + "'");
    if (options.Resume && options.Restart) throw BadArguments("--resume and --restart exclude each other");
    // Compared after the loop, so of several --variant options the last one counts.
    if (options.Variant != DefaultVariant)
        throw BadArguments("unknown variant '" + options.Variant + "' (this build knows " + DefaultVariant + ")");
    return options;
}

}  // namespace staircase
