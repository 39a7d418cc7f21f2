// The core's errors worded by the window in the interface language, from
// the data each error carries (the kind, the file, the figures, the system's
// error number), never from the English of what().
#pragma once

#include <QString>
#include <exception>
#include <filesystem>

#include "table/table_bytes.h"

namespace staircase {

// Any error the window's work can end with: a damaged table, a failed file
// operation, a file of the wrong kind at the table's name, a busy folder, a
// worker thread the system would not start, too little memory.
QString CoreErrorText(const std::exception& error);

// The working folder, where the table is looked for, cannot be found (it
// was removed, say), for the system's reason `errorNumber`.
QString WorkingFolderErrorText(int errorNumber);

// What is wrong with a damaged table file, after the sentence that says it
// is damaged.
QString DamagedFileText(const DamagedDataFile& damage);

// The system's reason for an error number, in the interface language where
// the C library has it in that language, else as the system gives it.
QString SystemErrorText(int errorNumber);

// A path as the window's texts show it.
QString PathText(const std::filesystem::path& path);

}  // namespace staircase
