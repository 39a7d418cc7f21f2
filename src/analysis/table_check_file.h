// The check of a data file as verify and the window run it, once the file
// is open (TableFile::Open, as the load opens it): read whole block by block
// when its size is right, then held to the rules (table_check.h). One
// assembly for both front ends, which only word what it finds.
#pragma once

#include "analysis/table_check.h"
#include "table/table_file.h"

namespace staircase {

// Reads `file` whole (only a file of the right size is read, as the load
// reads it, so that a file cut short meanwhile is damaged, never a signal)
// and checks it; a file of another size is checked for its size alone.
// options.Stop ends the read or the check early, and the result then says
// Stopped. Raises as ReadWholeTable and CheckTable do, and std::bad_alloc
// when the table's memory cannot be had.
TableCheck CheckTableFile(const TableFile& file, const TableCheckOptions& options);

}  // namespace staircase
