/*
 * Carries positions and records between text files and the form. The menu actions ask the chooser
 * for a path and stop at an empty answer; Open reads the bytes, has ReadRecordFile parse them and
 * hands the result to the form, while both saves end in Write. Success leads to Remember, which
 * updates the dialogs' folder, the recent list, the settings and the menu. Failures in reading,
 * parsing or writing are told in a message box through the form.
 */
#include "window/position_files.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QSaveFile>

#include "study/record_file.h"
#include "study/record_text.h"
#include "window/Unit1.h"
#include "window/position_error_text.h"
#include "window/window_texts.h"

namespace staircase {

namespace {

// Qt's dialogs split this text at ";;" and take the patterns from the parentheses, so a
// translation must keep both.
constexpr const char* FilesFilter = QT_TRANSLATE_NOOP("staircase", "Текст (*.txt);;Все файлы (*)");
constexpr const char* OpenTitle = QT_TRANSLATE_NOOP("staircase", "Открыть позицию или запись");
constexpr const char* SavePositionTitle = QT_TRANSLATE_NOOP("staircase", "Сохранить позицию");
constexpr const char* SaveRecordTitle = QT_TRANSLATE_NOOP("staircase", "Сохранить запись ходов");
constexpr const char* NoRecentFiles = QT_TRANSLATE_NOOP("staircase", "(пусто)");
constexpr const char* ClearRecentFiles = QT_TRANSLATE_NOOP("staircase", "Очистить список");

// For display: the paths that are stored and opened keep Qt's forward slashes.
QString Shown(const QString& path) { return QDir::toNativeSeparators(path); }

// What is wrong with a file's text, naming the file and the line.
QString FileErrorText(const QString& path, const TRecordFileError& error) {
    using TKind = TRecordFileError::TKind;
    const QString file = Shown(path);
    const QString line = QString::fromStdString(error.LineText);
    switch (error.Kind) {
        case TKind::TooLarge:
            return WindowText(FileTooLarge).arg(file);
        case TKind::NotText:
            return WindowText(FileNotText).arg(file);
        case TKind::BadPosition:
            // The parser's reason becomes a sentence of its own and is set into the one that names
            // the file and the line.
            return WindowText(FileBadPosition).arg(file).arg(error.Line).arg(PositionErrorText(error.Position));
        case TKind::BadMove:
            return WindowText(FileBadMove).arg(file).arg(error.Line).arg(line);
        case TKind::MovesNeedTenPieces:
            return WindowText(FileMovesNeedTenPieces).arg(file).arg(error.Line);
    }
    return WindowText(UnknownError);
}

}  // namespace

QString ChooseFile(TFileQuestion question, const QString& suggested) {
    const QString filter = WindowText(FilesFilter);
    switch (question) {
        case TFileQuestion::Open:
            return QFileDialog::getOpenFileName(Form1, WindowText(OpenTitle), suggested, filter);
        case TFileQuestion::SavePosition:
            return QFileDialog::getSaveFileName(Form1, WindowText(SavePositionTitle), suggested, filter);
        case TFileQuestion::SaveRecord:
            return QFileDialog::getSaveFileName(Form1, WindowText(SaveRecordTitle), suggested, filter);
    }
    // An unmatched question reads as a cancelled dialog.
    return {};
}

// The form is the QObject parent and deletes this object with itself. Its settings must be loaded
// before this runs, since the recent list is copied from them here.
TPositionFiles::TPositionFiles(TForm1& form, QMenu& recentMenu, TFileChooser chooser)
    : QObject(&form), form_(form), recentMenu_(recentMenu), chooser_(std::move(chooser)),
      recent_(form.Settings().RecentFiles) {
    // The front entry is the newest, so the first dialog opens in its folder; with an empty list
    // lastFolder_ stays empty and the dialogs fall back to the home folder.
    if (!recent_.isEmpty()) lastFolder_ = QFileInfo(recent_.front()).absolutePath();
    FillRecentMenu();
}

void TPositionFiles::OpenChosen() {
    const QString path = chooser_(TFileQuestion::Open, lastFolder_.isEmpty() ? QDir::homePath() : lastFolder_);
    if (!path.isEmpty()) Open(path);
}

void TPositionFiles::SavePositionChosen() {
    const QString folder = lastFolder_.isEmpty() ? QDir::homePath() : lastFolder_;
    // The suggestion is a folder and a name together, so the dialog opens there with the name
    // filled in.
    const QString path = chooser_(TFileQuestion::SavePosition, QDir(folder).filePath(QStringLiteral("position.txt")));
    if (!path.isEmpty()) SavePosition(path);
}

void TPositionFiles::SaveRecordChosen() {
    const QString folder = lastFolder_.isEmpty() ? QDir::homePath() : lastFolder_;
    const QString path = chooser_(TFileQuestion::SaveRecord, QDir(folder).filePath(QStringLiteral("record.txt")));
    if (!path.isEmpty()) SaveRecord(path);
}

bool TPositionFiles::Open(const QString& path) {
    // Before the form is ready the file is refused without a message; OpenWhenReady holds a path
    // until then.
    if (form_.Startup() != TStartup::Ready) return false;
    QFile file(path);
    // Read one byte past the limit, so that a larger file is known as one.
    if (!file.open(QIODevice::ReadOnly) || (QFileInfo(path).isDir())) {
        form_.ShowMessage(QMessageBox::Warning, WindowText(FileNotRead).arg(Shown(path), file.errorString()));
        // A file that will not open leaves the recent list. One that fails in reading or parsing
        // keeps its place, so it can be tried again after a correction.
        Forget(path);
        return false;
    }
    const QByteArray bytes = file.read(static_cast<qint64>(MaxRecordFileBytes) + 1);
    // A read that breaks off can still return some bytes, so the device's error state decides, not
    // the length.
    if (file.error() != QFileDevice::NoError) {
        form_.ShowMessage(QMessageBox::Warning, WindowText(FileNotRead).arg(Shown(path), file.errorString()));
        return false;
    }
    // The view borrows the bytes without a copy; they must outlive the parsing.
    const TRecordFileRead read = ReadRecordFile(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    if (const auto* error = std::get_if<TRecordFileError>(&read)) {
        form_.ShowMessage(QMessageBox::Warning, FileErrorText(path, *error));
        return false;
    }
    // Reached after every check has passed, so a failed open leaves the board and the list's order
    // alone.
    form_.ShowRecordFile(std::get<TRecordFile>(read));
    Remember(path);
    return true;
}

bool TPositionFiles::SavePosition(const QString& path) {
    return Write(path, PositionFileText(form_.Study().Shown()));
}

bool TPositionFiles::SaveRecord(const QString& path) {
    // Training keeps the distances to itself, in the file as on the clipboard.
    return Write(path, RecordText(form_.Study().Record(!form_.Study().Training())));
}

bool TPositionFiles::Write(const QString& path, const std::string& text) {
    // A save that fails part way leaves the file that was there untouched.
    QSaveFile file(path);
    // The chain stops at the first failure, so commit(), which puts the new file in place, runs
    // only after every byte was accepted.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text) ||
        file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) ||
        !file.commit()) {
        form_.ShowMessage(QMessageBox::Warning, WindowText(FileNotWritten).arg(Shown(path), file.errorString()));
        return false;
    }
    Remember(path);
    return true;
}

void TPositionFiles::OpenPending() {
    // Call this once the form is ready: the path is dropped before Open runs, so a refused or
    // failed open is not tried again.
    if (!pending_) return;
    const QString path = *pending_;
    pending_.reset();
    Open(path);
}

void TPositionFiles::Remember(const QString& path) {
    // The absolute form lets one file given in two ways count as one entry, and holds when the
    // working directory changes.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    lastFolder_ = QFileInfo(absolute).absolutePath();
    // Removing before prepending moves a known file to the front: a, b, c becomes b, a, c when b
    // is opened. A ninth file pushes out the oldest.
    recent_.removeAll(absolute);
    recent_.prepend(absolute);
    while (recent_.size() > MaxRecentFiles) recent_.removeLast();
    StoreRecent();
}

void TPositionFiles::Forget(const QString& path) {
    // The settings and the menu are rewritten only when something was removed.
    if (recent_.removeAll(QFileInfo(path).absoluteFilePath()) > 0) StoreRecent();
}

void TPositionFiles::StoreRecent() {
    form_.KeepRecentFiles(recent_);
    FillRecentMenu();
}

void TPositionFiles::FillRecentMenu() {
    recentMenu_.clear();
    for (int k = 0; k < recent_.size(); ++k) {
        const QString path = recent_[k];
        // &1 to &8: each file has its key in the menu.
        QAction* action = recentMenu_.addAction(QStringLiteral("&%1 %2").arg(k + 1).arg(Shown(path)));
        connect(action, &QAction::triggered, this, [this, path] { Open(path); });
    }
    if (recent_.isEmpty()) {
        // An empty list shows one disabled line, without the separator and the clearing command.
        recentMenu_.addAction(WindowText(NoRecentFiles))->setEnabled(false);
        return;
    }
    recentMenu_.addSeparator();
    // Clearing leaves lastFolder_ alone, so the dialogs still start in the last folder used.
    connect(recentMenu_.addAction(WindowText(ClearRecentFiles)), &QAction::triggered, this, [this] {
        recent_.clear();
        StoreRecent();
    });
}

}  // namespace staircase
