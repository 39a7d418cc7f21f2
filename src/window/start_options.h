// What the program is told on its command line, and where it works.
#pragma once

#include <QStringList>
#include <filesystem>
#include <optional>
#include <string>

#include "model/position.h"
#include "window/interface_language.h"

namespace staircase {

struct TStartOptions {
    // Set when the program is to end at once (after --help, --version or bad
    // arguments) with this exit status, having written Output to standard
    // output and Error to standard error.
    std::optional<int> ExitStatus;
    std::string Output;
    std::string Error;
    // The position to show once the table is loaded.
    std::optional<TPosition> Position;
    // Or the file of a position or record to open then, as an absolute
    // path (taken before --data-home changes the working directory).
    std::optional<QString> File;
    // Work in the user's data folder instead of the current directory.
    bool DataHome = false;
    // The interface language for this run, over the one in the settings.
    std::optional<TLanguage> Language;
};

// Reads the program's arguments (the program name first). A position may be
// given as one argument or spread over several, as square names or an index;
// one argument that is no position but names a file is that file.
TStartOptions ParseStartOptions(const QStringList& arguments);

// The user's data folder for the program: $XDG_DATA_HOME/staircase, or
// $HOME/.local/share/staircase when XDG_DATA_HOME is unset, empty or not an
// absolute path. Raises std::runtime_error when neither gives a folder.
std::filesystem::path DataHomeDirectory();

// Makes the user's data folder the working directory, creating it first when
// it is missing. Raises std::runtime_error or std::filesystem_error.
void EnterDataHome();

}  // namespace staircase
