#include "window/folder_problem_text.h"

namespace staircase {

QString FolderProblemText(const NoRoomForTable& problem) {
    const QString folder = QString::fromStdString(problem.Folder.string());
    const QString cannot = QStringLiteral("Базу данных нельзя записать в папку «%1»: ").arg(folder);
    switch (problem.Problem) {
        case FolderProblem::ReadOnly:
            return cannot + QStringLiteral("папка только для чтения.");
        case FolderProblem::NoPermission:
            return cannot + QStringLiteral("нет прав на создание файлов в ней.");
        case FolderProblem::NoRoom:
            return QStringLiteral("Недостаточно места для базы данных в папке «%1»: нужно %2 МБ, свободно %3 МБ.")
                .arg(folder)
                .arg(problem.NeededMegabytes)
                .arg(problem.AvailableMegabytes);
        case FolderProblem::NoInodes:
            return cannot + QStringLiteral("в файловой системе не осталось свободных индексных дескрипторов "
                                           "(inode), новый файл создать нельзя.");
        case FolderProblem::FileSizeLimit:
            return cannot + QStringLiteral("размер файлов ограничен %1 МБ (ulimit -f), а база занимает %2 МБ.")
                                .arg(problem.AvailableMegabytes)
                                .arg(problem.NeededMegabytes);
    }
    return QString::fromUtf8(problem.what());
}

}  // namespace staircase
