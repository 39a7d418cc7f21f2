#include "window/Unit1.h"

#include <QCloseEvent>
#include <QCursor>
#include <QEvent>
#include <QFutureWatcher>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>
#include <cmath>
#include <random>

#include <utility>

#include "search/build.h"
#include "table/data_file.h"
#include "moves/move_path.h"
#include "window/background_work.h"
#include "window/board_drawing.h"
#include "window/client_area.h"
#include "window/core_error_text.h"
#include "window/folder_problem_text.h"
#include "window/frame_placement.h"
#include "window/layer_count.h"
#include "window/move_list_model.h"
#include "window/move_marks.h"
#include "window/string_grid.h"
#include "window/table_load.h"
#include "window/training_marks.h"
#include "window/training_texts.h"
#include "window/total_colours.h"
#include "window/window_texts.h"

namespace staircase {

TForm1* Form1 = nullptr;
TPosition CurrentPosition{};
std::filesystem::path DataDir;
bool FirstActivation = false;
std::unique_ptr<THuf> Distances;

namespace {

QFont WindowFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

// The canvas draws text without smoothing, as a bitmap font would, so that
// every text pixel is either the font or the brush colour.
QFont CanvasFont() {
    QFont font = WindowFont();
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

}  // namespace

void TForm1::PaintClientArea(QPainter& painter) {
    painter.drawImage(QPointF(0, 0), surface_);
    if (markedPath_) DrawMoveMarks(painter, *markedPath_);
    if (const std::optional<int32_t> chosen = study_.ChosenPiece()) {
        DrawChosenPiece(painter, *chosen);
        DrawReachableSquares(painter, ReachableSquares());
    }
    if (const std::optional<TGradeMark> grade = ShownGradeMark()) DrawGradeMark(painter, grade->Cell, grade->Cost);
}

TForm1::TForm1(TConfirmation confirmation, TMessageBox messageBox, TDistanceQuestion distanceQuestion,
               TConfirmation question)
    : confirmation_(std::move(confirmation)),
      messageBox_(std::move(messageBox)),
      distanceQuestion_(std::move(distanceQuestion)),
      question_(std::move(question)),
      surface_(ClientWidth, ClientHeight, QImage::Format_RGB32),
      canvas_(surface_, CanvasFont()),
      settings_(LoadWindowSettings()) {
    Form1 = this;
    SetMessageBoxOwner(this);
    SetCaption(QString::fromUtf8(InitialCaption));
    setFont(WindowFont());
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ButtonFaceColor());
    setPalette(colours);
    setCursor(Qt::PointingHandCursor);

    menuBar_ = new QMenuBar(this);
    menuBar_->setCursor(Qt::ArrowCursor);
    menu_ = BuildMainMenu(*menuBar_, *this);
    clientArea_ = new TClientArea(
        *this, [this](QPainter& painter) { PaintClientArea(painter); },
        [this](QPoint at) { Guarded([this, at] { FormMouseDown(at.x(), at.y()); }); }, [this] { return ZoomFactor(); });

    statusLine_ = new QLabel(clientArea_);
    statusLine_->setCursor(Qt::ArrowCursor);
    statusLine_->hide();

    StringGrid1 = new QTableView(clientArea_);
    StringGrid1->setCursor(Qt::ArrowCursor);
    moveList_ = new TMoveListModel(StringGrid1);
    ConfigureStringGrid(*StringGrid1, *moveList_);
    connect(StringGrid1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        UpdateMarkedPath();
        UpdateActions();
    });
    connect(StringGrid1, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { Guarded([this, row = index.row()] { PlayRow(row); }); });

    canvas_.FontColor = WindowTextColor();
    connect(StringGrid1->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        if (!zooming_ && column < 2) gridColumnWidths_[static_cast<size_t>(column)] = width / ZoomFactor();
    });
    ApplyZoom();
    menu_.Russian->setChecked(InterfaceLanguage() == TLanguage::Russian);
    menu_.English->setChecked(InterfaceLanguage() == TLanguage::English);

    gradeMarkTimer_.setSingleShot(true);
    gradeMarkTimer_.setInterval(GradeMarkTime);
    connect(&gradeMarkTimer_, &QTimer::timeout, this, [this] { clientArea_->update(); });
    study_.SeedPuzzles(std::random_device{}());
    study_.SetPuzzleDistance(settings_.RandomDistance);
    study_.SetScores(settings_.Scores);
    bestLine_.setInterval(BestLineInterval);
    connect(&bestLine_, &QTimer::timeout, this, [this] { Guarded([this] { BestLineStep(); }); });
    WireMenu();
    // Once the window manager has framed the window, the zoom is lowered
    // if the frame does not fit, and the place made whole on the screen.
    PlaceWhenFramed(*this, [this] {
        ApplyZoom();
        PlaceWindow();
    });
    layerCount_ = new TLayerCount(this);
    connect(layerCount_, &TLayerCount::Counted, this, [this] { RefreshDistanceChart(); });

    FormCreate();
    UpdateActions();
}

TForm1::~TForm1() {
    StopBestLine();
    StopBackgroundWork();
    if (Form1 == this) Form1 = nullptr;
}

void TForm1::FormCreate() {
    FirstActivation = true;
    study_.Reset(TPosition{});
    TakeShownPosition();
    ReplaceTable(nullptr);
}

void TForm1::FormActivate() {
    if (!FirstActivation) return;
    // Cleared before anything else, so that the activation which follows the
    // question box, and every later one, does nothing.
    FirstActivation = false;
    Guarded([this] {
        try {
            study_.Reset(EmptyBoard);
            TakeShownPosition();
            std::error_code noFolder;
            DataDir = std::filesystem::current_path(noFolder);
            if (noFolder) {
                // Without a directory there is no table: said in the window's
                // words, then the same choice as when the table is missing
                // (a build says why it cannot write there; No leaves the board
                // working without a table).
                ReportError(WorkingFolderErrorText(noFolder.value()));
                AskForBuild();
                return;
            }
            // A folder that cannot be read is unavailable like a gone one.
            const FoundDataFile found = FindDataFile(DataDir);
            if (found.FolderError) {
                ReportError(WorkingFolderErrorText(found.FolderError.value()));
                AskForBuild();
            } else if (found.Present) {
                StartLoad();
            } else {
                AskForBuild();
            }
        } catch (...) {
            // Without a directory there is no table, but the board still works.
            BecomeReady();
            throw;
        }
    });
}

void TForm1::FormPaint() {
    DrawBoard(canvas_, BoardLeft, BoardTop, BoardCellSize, CurrentPosition);
}

void TForm1::FormMouseDown(int x, int y) {
    // During the build the board shows the build's position, which is not the
    // user's to touch. Presses while the table loads are answered as soon as
    // it is in (BecomeReady).
    if (startup_ != TStartup::Ready && startup_ != TStartup::Loading) return;
    const std::optional<int32_t> cell = WindowBoard.CellAt(x, y);
    if (!cell) return;
    if (startup_ == TStartup::Loading) {
        pressesDuringLoad_.push_back(*cell);
        return;
    }

    StopBestLine();
    const auto name = [](int32_t square) {
        const std::string_view text = SquareNames[static_cast<size_t>(square)];
        return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    };
    const TStudy::TPressAnswer answer = study_.Press(*cell);
    switch (answer.Kind) {
        case TStudy::TPress::Toggled:
        case TStudy::TPress::Moved:
            break;
        case TStudy::TPress::Chosen:
            // The ring and the squares it can reach; a piece that cannot
            // move says so.
            if (study_.ReachableSquares().empty())
                NotePress(NoMovesForPiece, name(*cell));
            else
                NotePress(nullptr);
            break;
        case TStudy::TPress::LetGo:
            NotePress(nullptr);
            break;
        case TStudy::TPress::Ignored:
            // A press in training that moved nothing says why, in the
            // status line: no box to close.
            if (study_.Training()) {
                if (answer.ChosenBefore)
                    NotePress(CannotGoThere, name(*answer.ChosenBefore), name(*cell));
                else
                    NotePress(PressPieceFirst);
            }
            break;
    }
    ShowChange(answer.Changed);
}

void TForm1::DrawPieceNumber(int cell, int value) { staircase::DrawPieceNumber(canvas_, cell, value); }

void TForm1::Repaint() {
    surface_.fill(ButtonFaceColor());
    FormPaint();
    clientArea_->repaint();
}

void TForm1::DrawReportedPosition(const TPosition& position) {
    DrawBoard(canvas_, BoardLeft, BoardTop, BoardCellSize, position);
    clientArea_->repaint();
}

void TForm1::ReportError(const QString& text) { ShowMessage(QMessageBox::Critical, text); }

void TForm1::ShowMessage(QMessageBox::Icon icon, const QString& text) { messageBox_(icon, text); }

bool TForm1::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) FormActivate();
    return QWidget::event(event);
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // On a screen of another pixel density the canvas is drawn anew for it.
    if (QWindow* window = windowHandle(); window && !watchingScreen_) {
        watchingScreen_ = true;
        connect(window, &QWindow::screenChanged, this, [this] { ApplyZoom(); });
        if (!qFuzzyCompare(surface_.devicePixelRatio(), ZoomFactor() * devicePixelRatioF())) ApplyZoom();
    }
    // Not every platform activates a window that is shown (an X server
    // without a window manager, the offscreen platform); the start-up must
    // run all the same, once the window is on the screen.
    QTimer::singleShot(0, this, [this] { FormActivate(); });
}

void TForm1::closeEvent(QCloseEvent* event) {
    StopBestLine();
    StopBackgroundWork();
    settings_.WindowPlace = pos();
    SaveSettings();
    QWidget::closeEvent(event);
}

void TForm1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) Retranslate();
}

void TForm1::Retranslate() {
    TranslateMainMenu(*menuBar_);
    menu_.Russian->setChecked(InterfaceLanguage() == TLanguage::Russian);
    menu_.English->setChecked(InterfaceLanguage() == TLanguage::English);
    if (study_.Training())
        ShowTrainingCaption();
    else
        ShowCaption();
}

void TForm1::SetCaption(const char* source) {
    captionSource_ = source;
    caption_ = WindowText(source);
    ShowCaption();
}

void TForm1::SetCaption(const QString& text) {
    captionSource_ = nullptr;
    caption_ = text;
    ShowCaption();
}

void TForm1::ShowCaption() {
    if (captionSource_) caption_ = WindowText(captionSource_);
    if (!checking_) {
        setWindowTitle(caption_);
        return;
    }
    const QString progress = WindowText(CheckCaption).arg(checkPercent_);
    setWindowTitle(caption_.isEmpty() ? progress : caption_ + QStringLiteral(" \u2014 ") + progress);
}

void TForm1::AskForBuild() {
    // Presses made while a damaged table was being loaded are not answered
    // after the question.
    pressesDuringLoad_.clear();
    if (!confirmation_(WindowText(BuildQuestion))) {
        BecomeReady();
        return;
    }
    StartBuild();
}

void TForm1::StartBuild() {
    startup_ = TStartup::Building;
    UpdateActions();
    buildDisplay_ = std::make_unique<TWindowBuildDisplay>(*this);
    auto result = std::make_shared<BuildResult>();
    BuildOptions options;
    options.DataDir = DataDir;
    options.Stop = &stopRequested_;
    TWindowBuildDisplay* display = buildDisplay_.get();
    RunInBackground([result, options, display] { *result = BuildDatabase(*display, options); },
                    [this, result](std::exception_ptr error) {
                        if (error) {
                            BecomeReady();
                            try {
                                std::rethrow_exception(error);
                            } catch (const NoRoomForTable& problem) {
                                ReportError(FolderProblemText(problem));
                                return;
                            }
                        }
                        // The board shows the last position the build expanded;
                        // caption and grid keep the build's last reports. At
                        // the start-up it becomes the shown position; a build
                        // from the menu leaves the user's study as it was.
                        if (!startedOnce_) {
                            study_.Reset(result->LastExpanded);
                            TakeShownPosition();
                        }
                        surface_.fill(ButtonFaceColor());
                        DrawReportedPosition(result->LastExpanded);
                        StartLoad();
                    });
}

void TForm1::AdoptTableLoad(std::unique_ptr<TTableLoad> load) { earlyLoad_ = std::move(load); }

void TForm1::StartLoad() {
    startup_ = TStartup::Loading;
    UpdateActions();
    auto loaded = std::make_shared<std::unique_ptr<THuf>>();
    const std::filesystem::path path = DataFilePath(DataDir);
    std::shared_ptr<TTableLoad> load = std::move(earlyLoad_);
    if (!load || load->Path() != path) load = std::make_shared<TTableLoad>(path);
    loading_ = load;
    RunInBackground(
        [loaded, load] { *loaded = load->Take(); },
        [this, loaded](std::exception_ptr error) {
            if (!error && !*loaded) {
                // The file went between the look and the load: no table,
                // as when there was none to see.
                AskForBuild();
                return;
            }
            knownDamage_.reset();
            if (!error) {
                ReplaceTable(std::move(*loaded));
                BecomeReady();
                return;
            }
            try {
                std::rethrow_exception(error);
            } catch (const DamagedDataFile& damage) {
                // A damaged file is no table: say what is wrong and offer the
                // build, as when there is no file at all.
                knownDamage_ = TKnownDamage{TableFileIdentity(damage.Path), CoreErrorText(damage)};
                ShowMessage(QMessageBox::Warning, knownDamage_->Text);
                AskForBuild();
            } catch (...) {
                BecomeReady();
                throw;
            }
        });
}

void TForm1::BecomeReady() {
    buildDisplay_.reset();
    startup_ = TStartup::Ready;
    if (!startedOnce_) {
        // The history starts from what the board shows now: the empty board,
        // or the last position a build expanded (the study was reset to it).
        // The build's positions are no steps.
        startedOnce_ = true;
    } else {
        // A build or load from the menu: the user's position and history are
        // as they were, now with the new table.
        ShowStep();
    }
    UpdateActions();
    RestoreRecordPanel();
    if (startPosition_) {
        const TPosition start = *startPosition_;
        startPosition_.reset();
        ShowNewPosition(start);
    }
    if (pressesDuringLoad_.empty()) return;
    TStudyChange change;
    for (int32_t cell : std::exchange(pressesDuringLoad_, {})) change |= study_.Toggle(cell);
    ShowChange(change);
}

void TForm1::RunInBackground(std::function<void()> work,
                             std::function<void(std::exception_ptr)> done) {
    auto error = std::make_shared<std::exception_ptr>();
    auto* watcher = new QFutureWatcher<void>(this);
    // The watcher's end comes after every call the work queued to the
    // window (a build's reports), as it is posted after them.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, error, done = std::move(done)] {
        watcher->deleteLater();
        // A window being closed has stopped its work; nothing is to follow it.
        if (closing_) return;
        Guarded([&] { done(*error); });
    });
    worker_ = StartInBackground([work = std::move(work), error] {
        try {
            work();
        } catch (...) {
            *error = std::current_exception();
        }
    });
    watcher->setFuture(worker_);
}

void TForm1::StopBackgroundWork() {
    closing_ = true;
    stopRequested_ = true;
    checkStop_ = true;
    if (loading_) loading_->Stop();
    worker_.waitForFinished();
}

void TForm1::Guarded(const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception& error) {
        ReportError(CoreErrorText(error));
    } catch (...) {
        ReportError(WindowText(UnknownError));
    }
}

}  // namespace staircase
