// What a rank does when the job is ended under it: Open MPI ends every rank
// with SIGTERM when one of them dies or mpirun is interrupted. The temporary
// table file, if one is being written, is removed at once (the folder's build
// lock would remove it at the next start otherwise), and rank 0 says that the
// checkpoint stays.
#pragma once

#include <filesystem>
#include <string>

namespace staircase {

// Installs the handlers for SIGTERM, SIGINT and SIGHUP; `message` (rank 0
// only, may be empty) is written to standard error when one arrives.
void InstallSignalCleanup(const std::string& message);
// The temporary file to remove from now on, or none (empty path).
void SetTemporaryToRemove(const std::filesystem::path& path);

}  // namespace staircase
