/*
 * Turns the reason a folder was refused into a sentence for the user, choosing the text by the
 * kind of problem and filling in the folder and, where they matter, the megabytes.
 */
#include "window/folder_problem_text.h"

#include "window/core_error_text.h"
#include "window/counted_words.h"
#include "window/window_texts.h"

namespace staircase {

namespace {

// The macro only marks the text for translation and leaves it as it is, so these constants go
// through WindowText at the time of use.
constexpr const char* ReadOnlyText =
    QT_TRANSLATE_NOOP("staircase", "Базу данных нельзя записать в папку «%1»: папка только для чтения.");
constexpr const char* NoPermissionText =
    QT_TRANSLATE_NOOP("staircase", "Базу данных нельзя записать в папку «%1»: нет прав на создание файлов в ней.");
constexpr const char* NoRoomText = QT_TRANSLATE_NOOP(
    "staircase", "Недостаточно места для базы данных в папке «%1»: нужно %2 МБ, свободно %3 МБ.");
constexpr const char* NoInodesText = QT_TRANSLATE_NOOP(
    "staircase",
    "Базу данных нельзя записать в папку «%1»: в файловой системе не осталось свободных индексных дескрипторов "
    "(inode), новый файл создать нельзя.");
constexpr const char* FileSizeLimitText = QT_TRANSLATE_NOOP(
    "staircase",
    "Базу данных нельзя записать в папку «%1»: размер файлов ограничен %2 МБ (ulimit -f), а база занимает %3 МБ.");

}  // namespace

QString FolderProblemText(const NoRoomForTable& problem) {
    const QString folder = PathText(problem.Folder);
    const QString needed = NumberText(static_cast<int64_t>(problem.NeededMegabytes));
    const QString available = NumberText(static_cast<int64_t>(problem.AvailableMegabytes));
    switch (problem.Problem) {
        case FolderProblem::ReadOnly:
            return WindowText(ReadOnlyText).arg(folder);
        case FolderProblem::NoPermission:
            return WindowText(NoPermissionText).arg(folder);
        case FolderProblem::NoRoom:
            // One call with three values fills the markers in a single pass: a folder whose name
            // contains "%2" is not mistaken for a marker, as it could be with chained calls.
            return WindowText(NoRoomText).arg(folder, needed, available);
        case FolderProblem::NoInodes:
            return WindowText(NoInodesText).arg(folder);
        case FolderProblem::FileSizeLimit:
            // Here the limit comes before the need, the reverse of NoRoom: %2 is what is allowed,
            // %3 what the table takes.
            return WindowText(FileSizeLimitText).arg(folder, available, needed);
    }
    // Reached only by a value outside the cases above; the function must still return a text.
    return WindowText(ReadOnlyText).arg(folder);
}

}  // namespace staircase
