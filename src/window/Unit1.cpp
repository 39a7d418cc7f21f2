#include "window/Unit1.h"

#include <QCloseEvent>
#include <QCursor>
#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTimer>

#include <utility>

#include "search/build.h"
#include "table/data_file.h"
#include "moves/move_path.h"
#include "window/board_drawing.h"
#include "window/move_marks.h"
#include "window/string_grid.h"
#include "window/table_load.h"
#include "window/training_marks.h"
#include "window/total_colours.h"
#include "window/window_build_display.h"
#include "window/window_texts.h"

namespace staircase {

TForm1* Form1 = nullptr;
TPosition CurrentPosition{};
std::filesystem::path DataDir;
bool FirstActivation = false;
std::unique_ptr<THuf> Distances;

namespace {

// The client area is 400 x 285 pixels: the window's outer size of 408 x 312
// less a frame of 4 pixels on each side and a title bar of 23. The menu bar
// comes on top of it; the window grows by its height.
constexpr int ClientWidth = 400;
constexpr int ClientHeight = 285;
constexpr int WindowLeft = 503;
constexpr int WindowTop = 225;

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

bool ShowConfirmationBox(const QString& question) {
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(ConfirmationTitle), question,
                    QMessageBox::Yes | QMessageBox::No, Form1);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

void ShowMessageBox(QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, QStringLiteral("staircase"), text, QMessageBox::Ok, Form1);
    box.exec();
}

// The area below the menu bar: it shows the canvas, with the mark of the
// selected move over it, and takes the presses on the board.
class TForm1::TClientArea : public QWidget {
public:
    explicit TClientArea(TForm1& form) : QWidget(&form), form_(form) {
        // Everything visible comes from the canvas, which covers the whole area.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.drawImage(event->rect(), form_.surface_, event->rect());
        if (form_.markedPath_) DrawMoveMarks(painter, *form_.markedPath_);
        if (const std::optional<int32_t> chosen = form_.study_.ChosenPiece()) DrawChosenPiece(painter, *chosen);
        if (form_.gradeMark_) DrawGradeMark(painter, form_.gradeMark_->first, form_.gradeMark_->second);
    }

    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // The board never moves; a larger window shows more background around it.
        QImage& surface = form_.surface_;
        const QSize size = event->size().expandedTo(surface.size());
        if (size == surface.size()) return;
        QImage larger(size, QImage::Format_RGB32);
        larger.fill(ButtonFaceColor());
        QPainter(&larger).drawImage(0, 0, surface);
        surface = larger;
    }

    void mousePressEvent(QMouseEvent* event) override {
        const QPoint at = event->position().toPoint();
        form_.Guarded([this, at] { form_.FormMouseDown(at.x(), at.y()); });
    }

    // The second press of a double click is a press like any other.
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }

private:
    TForm1& form_;
};

TForm1::TForm1(TConfirmation confirmation, TMessageBox messageBox, TDistanceQuestion distanceQuestion)
    : confirmation_(std::move(confirmation)),
      messageBox_(std::move(messageBox)),
      distanceQuestion_(std::move(distanceQuestion)),
      surface_(ClientWidth, ClientHeight, QImage::Format_RGB32),
      canvas_(surface_, CanvasFont()) {
    Form1 = this;
    setWindowTitle(QString::fromUtf8(InitialCaption));
    setFont(WindowFont());
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ButtonFaceColor());
    setPalette(colours);
    setCursor(Qt::PointingHandCursor);

    menuBar_ = new QMenuBar(this);
    menuBar_->setCursor(Qt::ArrowCursor);
    menu_ = BuildMainMenu(*menuBar_, *this);
    const int menuHeight = menuBar_->sizeHint().height();
    menuBar_->setGeometry(0, 0, ClientWidth, menuHeight);
    clientArea_ = new TClientArea(*this);
    clientArea_->setGeometry(0, menuHeight, ClientWidth, ClientHeight);
    move(WindowLeft, WindowTop);
    resize(ClientWidth, menuHeight + ClientHeight);

    StringGrid1 = new QTableWidget(clientArea_);
    StringGrid1->setGeometry(280, 8, 109, 265);
    StringGrid1->setCursor(Qt::ArrowCursor);
    ConfigureStringGrid(*StringGrid1);
    connect(StringGrid1, &QTableWidget::itemSelectionChanged, this, [this] { UpdateMarkedPath(); });
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { Guarded([this, row] { PlayRow(row); }); });

    canvas_.FontColor = WindowTextColor();
    surface_.fill(ButtonFaceColor());
    FormPaint();

    gradeMarkTimer_.setSingleShot(true);
    gradeMarkTimer_.setInterval(GradeMarkTime);
    connect(&gradeMarkTimer_, &QTimer::timeout, this, [this] {
        gradeMark_.reset();
        clientArea_->update();
    });
    bestLine_.setInterval(BestLineInterval);
    connect(&bestLine_, &QTimer::timeout, this, [this] { Guarded([this] { BestLineStep(); }); });
    WireMenu();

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
    CurrentPosition = TPosition{};
    Distances.reset();
}

void TForm1::FormActivate() {
    if (!FirstActivation) return;
    // Cleared before anything else, so that the activation which follows the
    // question box, and every later one, does nothing.
    FirstActivation = false;
    Guarded([this] {
        try {
            CurrentPosition = EmptyBoard;
            DataDir = std::filesystem::current_path();
            if (std::filesystem::exists(DataFilePath(DataDir)))
                StartLoad();
            else
                AskForBuild();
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
    switch (study_.Press(*cell)) {
        case TStudy::TPress::Toggled:
            UpdateActions();
            ShowStep();
            break;
        case TStudy::TPress::Moved:
            ShowMoveMade();
            break;
        default:
            // A piece chosen or let go in training: only its ring changes.
            clientArea_->update();
            break;
    }
}

void TForm1::ShowAnalysis(const TPosition& position) {
    if (study_.Training()) {
        ShowTrainingAnalysis(position);
        return;
    }
    const Analysis& analysis = study_.Analyse(position, Distances.get());
    markedPath_.reset();
    if (!analysis.TenPieces) {
        setWindowTitle(QString::fromUtf8(PieceCountMessage));
        clientArea_->update();
        return;
    }
    const bool tableLoaded = Distances != nullptr;
    setWindowTitle(tableLoaded ? QString::number(analysis.Distance)
                               : QString::fromUtf8(NoTableCaption));

    // A new list starts unselected and scrolled to its first row.
    StringGrid1->clearSelection();
    StringGrid1->setCurrentItem(nullptr);
    const int rowCount = static_cast<int>(analysis.Rows.size());
    StringGrid1->setRowCount(rowCount);
    for (int k = 0; k < rowCount; ++k) {
        const AnalysisRow& row = analysis.Rows[k];
        SetGridCell(*StringGrid1, 0, k, QString::fromStdString(MoveText(row.Move)));
        SetGridCell(*StringGrid1, 1, k, tableLoaded ? QString::number(row.Total) : QString());
        SetGridCellBackground(*StringGrid1, 0, k, QBrush());
        SetGridCellBackground(*StringGrid1, 1, k,
                              tableLoaded ? TotalBrush(row.Total - analysis.Distance) : QBrush());
    }
    StringGrid1->scrollToTop();

    if (tableLoaded) {
        for (int cell = FirstPlayableCell; cell <= LastPlayableCell; ++cell) {
            if (!IsPlayableCell(cell) || position[cell] != Piece) continue;
            if (analysis.PieceBest[cell] < NoBest) DrawPieceNumber(cell, analysis.PieceBest[cell]);
        }
    }
    clientArea_->update();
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
    // Not every platform activates a window that is shown (an X server
    // without a window manager, the offscreen platform); the start-up must
    // run all the same, once the window is on the screen.
    QTimer::singleShot(0, this, [this] { FormActivate(); });
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int menuHeight = menuBar_->height();
    menuBar_->setGeometry(0, 0, width(), menuHeight);
    clientArea_->setGeometry(0, menuHeight, width(), std::max(0, height() - menuHeight));
}

void TForm1::closeEvent(QCloseEvent* event) {
    StopBestLine();
    StopBackgroundWork();
    QWidget::closeEvent(event);
}

void TForm1::AskForBuild() {
    // Presses made while a damaged table was being loaded are not answered
    // after the question.
    pressesDuringLoad_.clear();
    if (!confirmation_(QString::fromUtf8(BuildQuestion))) {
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
                            std::rethrow_exception(error);
                        }
                        // The board shows the last position the build expanded;
                        // caption and grid keep the build's last reports.
                        CurrentPosition = result->LastExpanded;
                        Repaint();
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
            if (!error) {
                Distances = std::move(*loaded);
                BecomeReady();
                return;
            }
            try {
                std::rethrow_exception(error);
            } catch (const DamagedDataFile& damage) {
                // A damaged file is no table: say what is wrong and offer the
                // build, as when there is no file at all.
                ShowMessage(QMessageBox::Warning,
                            QString::fromUtf8(DamagedFilePrefix) + QString::fromUtf8(damage.what()));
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
    // The history starts from what the board shows now: the empty board, or
    // the last position a build expanded. The build's positions are no steps.
    study_.Reset(CurrentPosition);
    UpdateActions();
    if (startPosition_) {
        const TPosition start = *startPosition_;
        startPosition_.reset();
        ShowNewPosition(start);
    }
    if (pressesDuringLoad_.empty()) return;
    for (int32_t cell : std::exchange(pressesDuringLoad_, {})) study_.Toggle(cell);
    UpdateActions();
    ShowStep();
}

void TForm1::RunInBackground(std::function<void()> work,
                             std::function<void(std::exception_ptr)> done) {
    worker_ = std::thread([this, work = std::move(work), done = std::move(done)] {
        std::exception_ptr error;
        try {
            work();
        } catch (...) {
            error = std::current_exception();
        }
        QMetaObject::invokeMethod(
            this,
            [this, done, error] {
                if (worker_.joinable()) worker_.join();
                // A window being closed has stopped its work; nothing is to
                // follow it.
                if (closing_) return;
                Guarded([&] { done(error); });
            },
            Qt::QueuedConnection);
    });
}

void TForm1::StopBackgroundWork() {
    closing_ = true;
    stopRequested_ = true;
    if (loading_) loading_->Stop();
    if (worker_.joinable()) worker_.join();
}

void TForm1::Guarded(const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception& error) {
        ReportError(QString::fromUtf8(error.what()));
    } catch (...) {
        ReportError(QStringLiteral("Unknown error"));
    }
}

}  // namespace staircase
