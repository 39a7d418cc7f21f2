// The table menu: building the table again, loading it again, checking it
// and opening its folder. The build and the load are the start-up's own; the
// check is the command-line tool's `verify`, run on a thread of its own.
#include <QDesktopServices>
#include <QDir>
#include <QUrl>

#include <sys/stat.h>

#include "analysis/table_check_file.h"
#include "model/position_index.h"
#include "table/data_file.h"
#include "table/table_bytes.h"
#include "table/table_file.h"
#include "window/Unit1.h"
#include "window/counted_words.h"
#include "window/window_texts.h"

namespace staircase {

namespace {

QString FolderName(const std::filesystem::path& folder) {
    return QDir::toNativeSeparators(QString::fromStdString(folder.string()));
}

// The verdict of a check in the interface language: sound, or each rule the
// table breaks.
QString CheckVerdict(const TableCheck& check) {
    if (check.Sound()) return WindowText(CheckSound).arg(NumberText(check.PositionsChecked));
    QStringList lines{WindowText(CheckNotSound)};
    if (!check.SizeRight()) {
        lines << WindowText(CheckWrongSize)
                     .arg(CountedText(static_cast<int64_t>(check.Size), BytesWords), CountedText(PositionCount, BytesWords));
    } else {
        if (check.BadBytes)
            lines << WindowText(CheckBadBytes).arg(NumberText(check.BadBytes), QString::number(MaxTableDistance));
        if (!check.GoalIsZero) lines << WindowText(CheckGoalNotZero);
        if (check.Zeros != 1) lines << WindowText(CheckZeros).arg(NumberText(check.Zeros));
        if (check.MoveProblems) lines << WindowText(CheckMoveProblems).arg(NumberText(check.MoveProblems));
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

void TForm1::BuildTableFromMenu() {
    if (startup_ != TStartup::Ready || checking_) return;
    // A table that is there is only replaced when the user says so.
    if (FindDataFile(DataDir).Present && !AskBuildQuestion()) return;
    // The build needs the memory the loaded table holds; the table it makes
    // is loaded when it is done.
    ReplaceTable(nullptr);
    // The board as the user left it, analysed without a table.
    ShowChange(study_.Analyse());
    StartBuild();
}

void TForm1::ReloadTable() {
    if (startup_ != TStartup::Ready || checking_) return;
    ReplaceTable(nullptr);
    // The board as the user left it, analysed without a table.
    ShowChange(study_.Analyse());
    // A link at the name is loaded too, so that the load says where it leads.
    if (!FindDataFile(DataDir).Present) {
        AskForBuild();
        return;
    }
    StartLoad();
}

std::optional<std::array<int64_t, 4>> TForm1::TableFileIdentity(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    return std::array<int64_t, 4>{static_cast<int64_t>(status.st_dev), static_cast<int64_t>(status.st_ino),
                                  static_cast<int64_t>(status.st_size),
                                  static_cast<int64_t>(status.st_ctim.tv_sec) * 1'000'000'000 + status.st_ctim.tv_nsec};
}

void TForm1::StartTableCheck() {
    if (startup_ != TStartup::Ready || checking_) return;
    const std::filesystem::path path = DataFilePath(DataDir);
    if (knownDamage_ && knownDamage_->File && TableFileIdentity(path) == knownDamage_->File) {
        ShowMessage(QMessageBox::Warning, knownDamage_->Text);
        if (AskBuildQuestion()) {
            ReplaceTable(nullptr);
            // The board as the user left it, analysed without a table.
            ShowChange(study_.Analyse());
            StartBuild();
        }
        return;
    }
    auto file = std::make_shared<std::optional<TableFile>>(TableFile::Open(path));
    if (!*file) {
        ShowMessage(QMessageBox::Warning, WindowText(NoTableToCheck).arg(FolderName(DataDir)));
        return;
    }
    checking_ = true;
    checkStop_ = false;
    checkPercent_ = 0;
    UpdateActions();
    ShowCaption();
    auto result = std::make_shared<TableCheck>();
    RunInBackground(
        [this, file, result] {
            TableCheckOptions options;
            options.Stop = &checkStop_;
            options.Progress = [this](double fraction) {
                const int percent = static_cast<int>(fraction * 100);
                QMetaObject::invokeMethod(
                    this,
                    [this, percent] {
                        if (!checking_ || percent == checkPercent_) return;
                        checkPercent_ = percent;
                        ShowCaption();
                    },
                    Qt::QueuedConnection);
            };
            *result = CheckTableFile(**file, options);
        },
        [this, result](std::exception_ptr error) {
            checking_ = false;
            UpdateActions();
            ShowCaption();
            if (error) std::rethrow_exception(error);
            if (result->Stopped)
                ShowMessage(QMessageBox::Information, WindowText(CheckStopped));
            else
                ShowMessage(result->Sound() ? QMessageBox::Information : QMessageBox::Warning,
                            CheckVerdict(*result));
        });
}

void TForm1::StopTableCheck() {
    if (checking_) checkStop_ = true;
}

void TForm1::OpenTableFolder() {
    const QString folder = FolderName(DataDir);
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(DataDir.string()))))
        ShowMessage(QMessageBox::Warning, WindowText(FolderNotOpened).arg(folder));
}

}  // namespace staircase
