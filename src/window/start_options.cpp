/*
 * Turns the argument list into one TStartOptions value, and finds or enters the user's data
 * folder. The options are declared first and then answered in a fixed order: parse errors, help
 * and version each return at once, and only then are the data folder flag, the language and the
 * position looked at. An ExitStatus left empty means the program goes on. EnterDataHome changes
 * the working directory of the whole process, so a file named by a relative path has to be
 * resolved by ParseStartOptions before that.
 */
#include "window/start_options.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdlib>
#include <stdexcept>

#include "model/position_input.h"
#include "model/quoted_input.h"

namespace staircase {

TStartOptions ParseStartOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(
        "Distance to the house for every position of the ten-piece staircase puzzle.\n"
        "Without a position the window opens with an empty board."));
    // Qt's own help option would offer Qt's options too (--help-all), which
    // the arguments, read before Qt starts, do not take.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays this help."));
    parser.addOption(help);
    // The command-line tool answers all three too.
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("V"), QStringLiteral("version")},
                                     QStringLiteral("Displays version information."));
    parser.addOption(version);
    const QCommandLineOption dataHome(
        QStringLiteral("data-home"),
        QStringLiteral("Work in $XDG_DATA_HOME/staircase (by default ~/.local/share/staircase), "
                       "created when missing, instead of the current directory."));
    parser.addOption(dataHome);
    const QCommandLineOption language(
        QStringLiteral("language"),
        QStringLiteral("The interface language for this run: ru (Russian, the default) or en (English). "
                       "The View menu changes it for good."),
        QStringLiteral("ru|en"));
    parser.addOption(language);
    parser.addPositionalArgument(
        QStringLiteral("position"),
        QStringLiteral("A position to show once the table is loaded: its ten squares in any order "
                       "(\"c3 d3 e3 f3 c4 d4 e4 c5 d5 c6\") or its index (0..254186855); or a file "
                       "of a position or a record of moves, as File > Save writes them, to open then."),
        QStringLiteral("[position | FILE]"));

    TStartOptions options;
    // parse() only reports failure, where process() would print and exit by itself; so the caller
    // keeps control of the output and the exit status.
    if (!parser.parse(arguments)) {
        options.ExitStatus = 2;
        options.Error = "staircase: " + parser.errorText().toStdString() + "\nTry 'staircase --help'.\n";
        return options;
    }
    // Help is tested before version, so "-h -v" prints the help alone. Both come before the
    // language check, so "--help --language xx" still ends with status 0.
    if (parser.isSet(help)) {
        options.ExitStatus = 0;
        // Before Qt starts, the parser does not know the program's name.
        options.Output = parser.helpText()
                             .replace(QStringLiteral("<executable_name>"), QCoreApplication::applicationName())
                             .toStdString();
        return options;
    }
    if (parser.isSet(version)) {
        options.ExitStatus = 0;
        options.Output = (QCoreApplication::applicationName() + QLatin1Char(' ') +
                          QCoreApplication::applicationVersion() + QLatin1Char('\n'))
                             .toStdString();
        return options;
    }
    options.DataHome = parser.isSet(dataHome);
    if (parser.isSet(language)) {
        options.Language = LanguageFromCode(parser.value(language));
        if (!options.Language) {
            options.ExitStatus = 2;
            options.Error = "staircase: unknown language " + QuoteInput(parser.value(language).toStdString()) +
                            " (ru or en)\nTry 'staircase --help'.\n";
            return options;
        }
    }
    const QStringList position = parser.positionalArguments();
    if (!position.isEmpty()) {
        try {
            // Arguments are joined with single spaces, so ten separate squares read the same as
            // one quoted text.
            options.Position = ParsePositionOrIndex(position.join(QLatin1Char(' ')).toStdString());
        } catch (const InputError& error) {
            // A file is tried only after the text fails as a position, so a file whose name reads
            // as an index is taken as that index. Several arguments are not tried as a path, and a
            // folder fails isFile() and ends in the error below.
            if (position.size() == 1 && QFileInfo(position.front()).isFile()) {
                options.File = QFileInfo(position.front()).absoluteFilePath();
                return options;
            }
            options.ExitStatus = 2;
            options.Error = std::string("staircase: ") + error.what() + "\n";
        }
    }
    return options;
}

std::filesystem::path DataHomeDirectory() {
    const char* data = std::getenv("XDG_DATA_HOME");
    // The null test must come first, since a path cannot be built from a null pointer. A relative
    // value such as "data" is passed over, and HOME decides.
    if (data && *data && std::filesystem::path(data).is_absolute())
        return std::filesystem::path(data) / "staircase";
    const char* home = std::getenv("HOME");
    if (!home || !*home) throw std::runtime_error("neither XDG_DATA_HOME nor HOME names a folder");
    return std::filesystem::path(home) / ".local" / "share" / "staircase";
}

void EnterDataHome() {
    const std::filesystem::path folder = DataHomeDirectory();
    // Creates missing parents too and accepts a folder that already exists. It must run before
    // current_path, which throws when the folder is missing.
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
}

}  // namespace staircase
