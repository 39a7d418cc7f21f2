// The check of a data file as verify and the window run it, once the file
// is open (TableFile::Open, as the load opens it), held to the rules
// (table_check.h). One assembly for both front ends, which only word what it
// finds.
#pragma once

#include "analysis/table_check.h"
#include "table/table_file.h"

namespace staircase {

// Checks `file`; a file of another size than the table's is checked for its
// size alone, without a read. A check of every position (options.Sample 0)
// first runs the build's search into memory and compares the file with it
// block by block (table_rebuild.h), then checks the moves of a sample with
// the independent generator too (CheckReferenceSample): a sound table is
// reported as CheckTable reports it at about the cost of a build. Only a
// file that differs (or a sample with a problem) is read whole and checked
// rule by rule, which reports exactly as CheckTable does; options.Progress
// then starts again from 0. A sampled check reads the file whole and checks
// the sample. The file is always read as the load reads it, so that a file
// cut short meanwhile is damaged, never a signal. options.Stop ends the
// search, the read or the check early, and the result then says Stopped.
// Raises as ReadTableBlocks and CheckTable do, and std::bad_alloc when the
// table's memory cannot be had.
TableCheck CheckTableFile(const TableFile& file, const TableCheckOptions& options);

}  // namespace staircase
