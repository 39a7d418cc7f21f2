// The window as a study tool: its menus and keys, moves played from the
// list and marked on the board, the history, the best line, random puzzles
// and the position on the clipboard. The rules, the history and the text
// forms live in the core; this file only wires them to the window.
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>

#include "model/board_setups.h"
#include "model/position_input.h"
#include "model/position_text.h"
#include "window/Unit1.h"
#include "window/distance_dialog.h"
#include "window/frame_placement.h"
#include "window/help_dialog.h"
#include "window/position_files.h"
#include "window/position_error_text.h"
#include "window/window_texts.h"

namespace staircase {

std::optional<int> AskForDistance(int offered) {
    TDistanceDialog question(Form1, offered);
    if (question.exec() != QDialog::Accepted) return std::nullopt;
    return question.Distance();
}

void TForm1::WireMenu() {
    // Every action but the best line's own key stops the best line first.
    const auto wire = [this](QAction* action, std::function<void()> body) {
        connect(action, &QAction::triggered, this, [this, body = std::move(body)] {
            StopBestLine();
            Guarded(body);
        });
    };
    wire(menu_.StartPosition, [this] { ShowNewPosition(StartPosition); });
    wire(menu_.House, [this] { ShowNewPosition(GoalPosition); });
    wire(menu_.Clear, [this] { ShowNewPosition(EmptyBoard); });
    wire(menu_.Mirror, [this] { ShowNewPosition(MirrorPosition(CurrentPosition)); });
    wire(menu_.Copy, [this] { CopyPosition(); });
    wire(menu_.Paste, [this] { PastePosition(); });
    wire(menu_.RandomPuzzle, [this] { ShowRandomPuzzle(); });
    wire(menu_.Quit, [this] { close(); });
    wire(menu_.Open, [this] { files_->OpenChosen(); });
    wire(menu_.SavePosition, [this] { files_->SavePositionChosen(); });
    wire(menu_.SaveRecord, [this] { files_->SaveRecordChosen(); });
    wire(menu_.Undo, [this] { Undo(); });
    wire(menu_.Redo, [this] { Redo(); });
    wire(menu_.BestMove, [this] { PlayBestMove(); });
    wire(menu_.PlaySelected, [this] { PlaySelectedMove(); });
    wire(menu_.Training, [this] { StartTraining(); });
    wire(menu_.RandomTraining, [this] { StartRandomTraining(); });
    wire(menu_.Hint, [this] { ShowHint(); });
    wire(menu_.StopTraining, [this] { StopTraining(); });
    wire(menu_.TrainingScores, [this] { ShowTrainingScores(); });
    wire(menu_.ZoomIn, [this] { SetZoom(NextZoom(Zoom(), +1)); });
    wire(menu_.ZoomOut, [this] { SetZoom(NextZoom(Zoom(), -1)); });
    wire(menu_.ZoomReset, [this] { SetZoom(ZoomLevels.front()); });
    for (size_t k = 0; k < ZoomLevels.size(); ++k)
        wire(menu_.Zoom[k], [this, k] { SetZoom(ZoomLevels[k]); });
    wire(menu_.Russian, [this] { SetLanguage(TLanguage::Russian); });
    wire(menu_.English, [this] { SetLanguage(TLanguage::English); });
    wire(menu_.BuildTable, [this] { BuildTableFromMenu(); });
    wire(menu_.StopBuild, [this] { StopBuild(); });
    wire(menu_.ReloadTable, [this] { ReloadTable(); });
    wire(menu_.CheckTable, [this] { StartTableCheck(); });
    wire(menu_.StopCheck, [this] { StopTableCheck(); });
    wire(menu_.OpenTableFolder, [this] { OpenTableFolder(); });
    wire(menu_.DistanceChart, [this] { ShowDistanceChart(); });
    wire(menu_.CopyRecord, [this] { CopyRecord(); });
    menu_.Animation->setChecked(settings_.Animation);
    connect(menu_.Animation, &QAction::toggled, this, [this](bool on) { SetAnimation(on); });
    connect(menu_.Record, &QAction::toggled, this, [this](bool shown) { ShowRecordPanel(shown); });
    wire(menu_.Help, [this] { ShowHelp(); });
    wire(menu_.About, [this] { ShowAbout(); });
    // F5 starts the best line, and stops it when it is running.
    connect(menu_.BestLine, &QAction::triggered, this, [this] {
        if (BestLineRunning()) {
            StopBestLine();
            return;
        }
        Guarded([this] { StartBestLine(); });
    });
}

void TForm1::UpdateActions() {
    const bool ready = startup_ == TStartup::Ready;
    const bool table = ready && Distances != nullptr;
    const bool training = study_.Training();
    for (QAction* action : {menu_.StartPosition, menu_.House, menu_.Clear, menu_.Mirror, menu_.Paste, menu_.Open,
                            menu_.SavePosition, menu_.SaveRecord})
        action->setEnabled(ready);
    menu_.Undo->setEnabled(ready && History().CanUndo());
    menu_.Redo->setEnabled(ready && History().CanRedo());
    // The moves are played from rows of the shown position only, and in the
    // house the puzzle is solved. A best move and the best line would give
    // the training's answer away.
    const bool moves = ready && study_.RowsCurrent();
    const bool solved = CurrentPosition == GoalPosition;
    menu_.PlaySelected->setEnabled(moves && SelectedRow().has_value());
    menu_.BestMove->setEnabled(moves && !training && !solved);
    menu_.BestLine->setEnabled(table && moves && !training && !solved);
    menu_.RandomPuzzle->setEnabled(table);
    menu_.Training->setEnabled(table);
    menu_.RandomTraining->setEnabled(table);
    menu_.Hint->setEnabled(table && training);
    menu_.StopTraining->setEnabled(training);
    // The table's own work, one at a time.
    const bool idle = ready && !checking_;
    for (QAction* action : {menu_.BuildTable, menu_.ReloadTable, menu_.CheckTable}) action->setEnabled(idle);
    menu_.StopCheck->setEnabled(checking_);
    menu_.StopBuild->setEnabled(startup_ == TStartup::Building);
    menu_.OpenTableFolder->setEnabled(!DataDir.empty());
    // Without a table the chart's item says what it needs.
    menu_.DistanceChart->setEnabled(table);
    SetMenuText(*menu_.DistanceChart, table ? DistanceChartItem : DistanceChartNeedsTableItem);
}

void TForm1::SetStartPosition(const TPosition& position) {
    if (startup_ == TStartup::Ready)
        ShowNewPosition(position);
    else
        startPosition_ = position;
}

void TForm1::SetAnimation(bool on) {
    menu_.Animation->setChecked(on);
    if (!on) animation_.Finish();
    if (settings_.Animation == on) return;
    settings_.Animation = on;
    SaveSettings();
}

void TForm1::SetStartFile(const QString& path) {
    files_->OpenWhenReady(path);
    if (startup_ == TStartup::Ready) files_->OpenPending();
}

void TForm1::ShowRecordFile(const TRecordFile& record) {
    if (startup_ != TStartup::Ready) return;
    ShowChange(study_.ShowRecord(record));
}

void TForm1::KeepRecentFiles(const QStringList& files) {
    settings_.RecentFiles = files;
    SaveSettings();
}

void TForm1::ShowNewPosition(const TPosition& position) {
    if (startup_ != TStartup::Ready) return;
    ShowChange(study_.Show(position));
}

void TForm1::PlayRow(int row) {
    if (startup_ != TStartup::Ready) return;
    ShowChange(study_.PlayRow(row));
}

void TForm1::PlayBestMove() {
    if (startup_ != TStartup::Ready) return;
    ShowChange(study_.PlayBestMove());
}

void TForm1::PlaySelectedMove() {
    if (const std::optional<int> row = SelectedRow()) PlayRow(*row);
}

void TForm1::Undo() {
    if (startup_ != TStartup::Ready) return;
    ShowChange(study_.Undo());
}

void TForm1::Redo() {
    if (startup_ != TStartup::Ready) return;
    ShowChange(study_.Redo());
}

void TForm1::StartBestLine() {
    if (startup_ != TStartup::Ready || !Distances || BestLineRunning()) return;
    if (!study_.StartBestLine()) return;
    // Every press and key anywhere in the program stops the line; the menu
    // actions stop it themselves. The timer only paces the study's line.
    qApp->installEventFilter(this);
    bestLine_.start();
    BestLineStep();
}

void TForm1::StopBestLine() {
    study_.StopBestLine();
    if (!bestLine_.isActive()) return;
    bestLine_.stop();
    qApp->removeEventFilter(this);
}

void TForm1::BestLineStep() {
    const TStudyChange change = startup_ == TStartup::Ready ? study_.PlayBestLineMove() : TStudyChange{};
    ShowChange(change);
    if (!study_.BestLineRunning()) StopBestLine();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (watched->isWidgetType()) StopBestLine();
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::CopyPosition() {
    QGuiApplication::clipboard()->setText(QString::fromStdString(FormatPosition(CurrentPosition)));
}

void TForm1::PastePosition() {
    if (startup_ != TStartup::Ready) return;
    const QString text = QGuiApplication::clipboard()->text();
    TPosition position;
    try {
        // Any board the window can show, so that whatever Ctrl+C copied is
        // pasted back.
        position = ParseSquaresOrIndex(text.toStdString());
    } catch (const InputError& error) {
        if (ReplayRecord(text.toStdString())) return;
        ShowMessage(QMessageBox::Warning, WindowText(BadPasteMessage) + PositionErrorText(error.Error));
        return;
    }
    ShowNewPosition(position);
}

bool TForm1::ShowRandomPuzzle() {
    if (startup_ != TStartup::Ready || !Distances) return false;
    const std::optional<int> distance = distanceQuestion_(study_.PuzzleDistance());
    if (!distance) return false;
    return ShowPuzzleAt(*distance);
}

bool TForm1::ShowPuzzleAt(int distance) {
    if (startup_ != TStartup::Ready || !Distances) return false;
    // Distance 0 has one position, the house.
    if (distance == 0) {
        ShowNewPosition(GoalPosition);
        return true;
    }
    if (distance < 1 || distance > RandomPuzzleMaxDistance) return false;
    // The distance is offered again next time, in this run and the next,
    // even when its layer has no position to draw.
    const auto keepDistance = [this] {
        settings_.RandomDistance = study_.PuzzleDistance();
        SaveSettings();
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TStudyChange change;
    try {
        change = study_.NewPuzzle(distance);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        keepDistance();
        throw;
    }
    QApplication::restoreOverrideCursor();
    keepDistance();
    ShowChange(change);
    return true;
}

std::optional<int> TForm1::SelectedRow() const {
    const QItemSelectionModel* selection = StringGrid1->selectionModel();
    if (!selection->hasSelection()) return std::nullopt;
    const QModelIndex current = selection->currentIndex();
    if (current.isValid() && selection->isSelected(current)) return current.row();
    return selection->selection().front().top();
}

void TForm1::UpdateMarkedPath() {
    // Training marks no unplayed move; a hint's mark stays until another
    // row is chosen.
    std::optional<MovePath> path;
    if (!study_.Training())
        if (const std::optional<int> row = SelectedRow())
            if (const AnalysisRow* marked = study_.Row(*row)) path = marked->Move;
    if (path == markedPath_) return;
    markedPath_ = path;
    clientArea_->update();
}

void TForm1::ShowHelp() {
    THelpDialog help(this);
    PlaceWhenFramed(help, [this, &help] { PlaceOver(help); });
    help.exec();
}

void TForm1::ShowAbout() {
    QMessageBox::about(this, WindowText(AboutTitle), WindowText(AboutText).arg(QCoreApplication::applicationVersion()));
}

}  // namespace staircase
