/*
 * Runs the main window: the board, the move list, the menu and the caption. The constructor builds
 * and connects the widgets, and FormCreate then sets a default position and no table. The board is
 * drawn into surface_ through canvas_, and PaintClientArea lays an animation or marks over that
 * image. A mouse press becomes a board cell, goes to study_, and the answer goes to ShowChange;
 * startup_ decides whether the press is ignored, kept or played. The mouse, timer and drop
 * handlers do their work inside Guarded, so that an exception ends in a message box.
 */
#include "window/Unit1.h"

#include <QCloseEvent>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>
#include <random>

#include <utility>

#include "moves/move_path.h"
#include "window/board_drawing.h"
#include "window/client_area.h"
#include "window/core_error_text.h"
#include "window/frame_placement.h"
#include "window/layer_count.h"
#include "window/move_list_model.h"
#include "window/move_marks.h"
#include "window/position_files.h"
#include "window/string_grid.h"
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

// The size is in pixels, not points, so the screen's DPI setting does not change it against the
// fixed board layout.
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

// Paints from the bottom up: the board image, then the marks. The marks go to the painter and not
// into surface_, so a mark that no longer applies is gone at the next paint without redrawing the
// board.
void TForm1::PaintClientArea(QPainter& painter) {
    painter.drawImage(QPointF(0, 0), surface_);
    if (animation_.Running()) {
        // The piece on its way; the marks come once it stands.
        animation_.Draw(painter);
        return;
    }
    // A row's move, or in training the hint.
    if (markedPath_)
        DrawMoveMarks(painter, *markedPath_);
    else if (study_.ShownHint())
        DrawMoveMarks(painter, *study_.ShownHint());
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
    // The global is set before the widgets are built, so code called during construction can
    // already reach the form.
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
    // The client area gets callbacks instead of knowing the form's state. Both mouse callbacks
    // pass through Guarded, because an exception must not escape into Qt's event loop.
    clientArea_ = new TClientArea(
        *this, [this](QPainter& painter) { PaintClientArea(painter); },
        [this](QPoint at) { Guarded([this, at] { FormMouseDown(at.x(), at.y()); }); },
        [this](QPoint at) { Guarded([this, at] { BoardMouseUp(at.x(), at.y()); }); }, [this] { return ZoomFactor(); });

    statusLine_ = new QLabel(clientArea_);
    statusLine_->setCursor(Qt::ArrowCursor);
    statusLine_->hide();

    StringGrid1 = new QTableView(clientArea_);
    StringGrid1->setCursor(Qt::ArrowCursor);
    moveList_ = new TMoveListModel(StringGrid1);
    ConfigureStringGrid(*StringGrid1, *moveList_);
    // Connected after the grid is configured, because a view gets a new selection model whenever a
    // model is set. Setting another model later would leave this connection on the old one.
    connect(StringGrid1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        UpdateMarkedPath();
        UpdateActions();
    });
    // The row is taken as a number at once, since a QModelIndex should not be kept while a move
    // may change the list.
    connect(StringGrid1, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { Guarded([this, row = index.row()] { PlayRow(row); }); });

    canvas_.FontColor = WindowTextColor();
    // Widths are stored as at zoom 1: 150 pixels at a factor of 1.5 are kept as 100. Changes made
    // while zooming_ is set are skipped, so the zoom's own resizing does not overwrite the stored
    // widths, and only columns 0 and 1 are remembered.
    connect(StringGrid1->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        if (!zooming_ && column < 2) gridColumnWidths_[static_cast<size_t>(column)] = width / ZoomFactor();
    });
    ApplyZoom();
    menu_.Russian->setChecked(InterfaceLanguage() == TLanguage::Russian);
    menu_.English->setChecked(InterfaceLanguage() == TLanguage::English);

    gradeMarkTimer_.setSingleShot(true);
    gradeMarkTimer_.setInterval(GradeMarkTime);
    // The timeout clears nothing itself: it asks for a paint, and PaintClientArea then asks
    // ShownGradeMark again.
    connect(&gradeMarkTimer_, &QTimer::timeout, this, [this] { clientArea_->update(); });
    // A fresh seed for each window, so the puzzles differ from run to run.
    study_.SeedPuzzles(std::random_device{}());
    study_.SetPuzzleDistance(settings_.RandomDistance);
    study_.SetScores(settings_.Scores);
    // Only the interval is set here; the timer does not run yet.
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

    // Needs the recent files menu, so it comes after BuildMainMenu.
    files_ = new TPositionFiles(*this, *menu_.RecentFiles);
    setAcceptDrops(true);

    // Comes after the widgets, the study's settings and the connections, since it sets the first
    // position and goes through the form's other methods.
    FormCreate();
    UpdateActions();
}

// Timer and background work are stopped while the members they use still exist. The global is
// cleared only if it still names this form, as a later one may have taken it over.
TForm1::~TForm1() {
    StopBestLine();
    StopBackgroundWork();
    if (Form1 == this) Form1 = nullptr;
}

// Sets FirstActivation before the window can be shown, and so before event() or showEvent() calls
// FormActivate.
void TForm1::FormCreate() {
    FirstActivation = true;
    study_.Reset(TPosition{});
    TakeShownPosition();
    ReplaceTable(nullptr);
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
        // The cell is kept rather than the pixel, so a zoom change before the replay does not move
        // the press to another square.
        pressesDuringLoad_.push_back(*cell);
        return;
    }

    StopBestLine();
    // A press on a piece in training may start a drag to its square.
    const TStudy::TPressAnswer answer = study_.Press(*cell);
    // Written at every press that gets this far, so a start square from an earlier press cannot
    // linger: outside training, or on a square without a piece, it becomes empty.
    dragFrom_ = study_.Training() && CurrentPosition[*cell] == Piece ? cell : std::nullopt;
    ShowChange(answer.Changed);
}

void TForm1::BoardMouseUp(int x, int y) {
    // The start square is cleared before the tests, so a release off the board also ends the drag.
    // A release on the starting square is just a click, which Press has already answered.
    const std::optional<int32_t> from = std::exchange(dragFrom_, std::nullopt);
    const std::optional<int32_t> cell = WindowBoard.CellAt(x, y);
    if (!from || !cell || *cell == *from || startup_ != TStartup::Ready) return;
    ShowChange(study_.Drop(*from, *cell).Changed);
}

// The namespace is needed: inside the class the plain name finds this method, which hides the free
// function.
void TForm1::DrawPieceNumber(int cell, int value) { staircase::DrawPieceNumber(canvas_, cell, value); }

// Fills the whole image first, which also wipes what was drawn outside the board. repaint() then
// paints at once, where update() would wait for the event loop.
void TForm1::Repaint() {
    surface_.fill(ButtonFaceColor());
    FormPaint();
    clientArea_->repaint();
}

// Changes only the image, not CurrentPosition, so the next Repaint brings the current position
// back.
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
        // The image needs zoom times screen density: a zoom of 1.5 on a screen of density 2 asks
        // for a ratio of 3. It is drawn anew only if it has another.
        if (!qFuzzyCompare(surface_.devicePixelRatio(), ZoomFactor() * devicePixelRatioF())) ApplyZoom();
    }
    // Not every platform activates a window that is shown (an X server
    // without a window manager, the offscreen platform); the start-up must
    // run all the same, once the window is on the screen.
    QTimer::singleShot(0, this, [this] { FormActivate(); });
}

void TForm1::closeEvent(QCloseEvent* event) {
    // Work is stopped before the settings are saved, so it cannot go on changing the form
    // meanwhile.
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

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // A drag is accepted only for exactly one local file and only once the start-up is over;
    // otherwise the system shows that a drop is not possible.
    if (urls.size() == 1 && urls.front().isLocalFile() && startup_ == TStartup::Ready) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) return;
    event->acceptProposedAction();
    // Copied out now, as the event and its data are gone when the timer fires.
    const QString path = urls.front().toLocalFile();
    // After the drop has ended, so that a message box does not hold the
    // dragging application.
    QTimer::singleShot(0, this, [this, path] { Guarded([this, path] { files_->Open(path); }); });
}

void TForm1::Retranslate() {
    TranslateMainMenu(*menuBar_);
    files_->FillRecentMenu();
    menu_.Russian->setChecked(InterfaceLanguage() == TLanguage::Russian);
    menu_.English->setChecked(InterfaceLanguage() == TLanguage::English);
    // In training the caption has its own text, so it is built by another method than the plain
    // one.
    if (study_.Training()) {
        ShowTrainingCaption();
    } else {
        ShowCaption();
        ShowEmptyBoardHint();
    }
}

void TForm1::SetCaption(const char* source) {
    // The pointer itself is kept, not a copy of the text, so it must stay valid as a string
    // literal does. It lets ShowCaption look the text up again after a change of language.
    captionSource_ = source;
    caption_ = WindowText(source);
    ShowCaption();
}

void TForm1::SetCaption(const QString& text) {
    // A finished text has no source to translate again, so it stays as it is when the language
    // changes.
    captionSource_ = nullptr;
    caption_ = text;
    ShowCaption();
}

void TForm1::ShowCaption() {
    // caption_ holds the text without the progress, so repeated calls during a check do not pile
    // up percentages: at 40 the title is caption_, a dash and CheckCaption with 40 filled in.
    if (captionSource_) caption_ = WindowText(captionSource_);
    if (!checking_) {
        setWindowTitle(caption_);
        return;
    }
    const QString progress = WindowText(CheckCaption).arg(checkPercent_);
    setWindowTitle(caption_.isEmpty() ? progress : caption_ + QStringLiteral(" \u2014 ") + progress);
}

// Runs `body` and reports whatever it throws. Work done before the throw is not undone, so a body
// must leave the form usable at each point where it can fail.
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
