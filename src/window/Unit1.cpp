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

#include "database/analysis.h"
#include "database/build.h"
#include "database/data_file.h"
#include "window/board_drawing.h"
#include "window/string_grid.h"
#include "window/table_load.h"
#include "window/window_build_display.h"
#include "window/window_texts.h"

namespace staircase {

TForm1* Form1 = nullptr;
TPosition CurrentPosition{};
std::filesystem::path DataDir;
bool FirstActivation = false;
std::unique_ptr<THuf> Distances;

namespace {

// The outer size 408 x 312 of the design includes a Windows frame of 4 pixels
// on each side and a title bar of 23, so the client area is 400 x 285.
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

// The canvas draws text without smoothing, as the bitmap font of the design
// does, so that every text pixel is either the font or the brush colour.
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

TForm1::TForm1(TConfirmation confirmation, TMessageBox messageBox)
    : confirmation_(std::move(confirmation)),
      messageBox_(std::move(messageBox)),
      surface_(ClientWidth, ClientHeight, QImage::Format_RGB32),
      canvas_(surface_, CanvasFont()) {
    Form1 = this;
    setWindowTitle(QString::fromUtf8(InitialCaption));
    setFont(WindowFont());
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ButtonFaceColor());
    setPalette(colours);
    setCursor(Qt::PointingHandCursor);
    // Everything visible comes from the canvas, which covers the whole window.
    setAttribute(Qt::WA_OpaquePaintEvent);
    move(WindowLeft, WindowTop);
    resize(ClientWidth, ClientHeight);

    StringGrid1 = new QTableWidget(this);
    StringGrid1->setGeometry(280, 8, 109, 265);
    StringGrid1->setCursor(Qt::ArrowCursor);
    ConfigureStringGrid(*StringGrid1);

    canvas_.FontColor = WindowTextColor();
    surface_.fill(ButtonFaceColor());
    FormPaint();

    FormCreate();
}

TForm1::~TForm1() {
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
    // The table is being built or loaded: the build's position and the table
    // are not the user's to touch yet.
    if (startup_ != TStartup::Ready) return;
    // Division truncating toward zero counts the margins left of and above
    // the board as column 0 and row 0.
    const int column = (x - BoardLeft) / BoardCellSize;
    const int screenRow = (y - BoardTop) / BoardCellSize;
    if (column < 0 || column > 5 || screenRow < 0 || screenRow > 5) return;
    const int cell = column + 1 + 7 * (5 - screenRow);

    setWindowTitle(QStringLiteral("%1:%2:%3").arg(column).arg(screenRow).arg(cell));
    CurrentPosition[cell] = CurrentPosition[cell] == Piece ? Empty : Piece;
    Repaint();
    ShowAnalysis(CurrentPosition);
}

void TForm1::ShowAnalysis(const TPosition& position) {
    const Analysis analysis = AnalysePosition(position, Distances.get());
    if (!analysis.TenPieces) {
        setWindowTitle(QString::fromUtf8(PieceCountMessage));
        return;
    }
    const bool tableLoaded = Distances != nullptr;
    setWindowTitle(tableLoaded ? QString::number(analysis.Distance)
                               : QString::fromUtf8(NoTableCaption));

    const int rowCount = static_cast<int>(analysis.Rows.size());
    StringGrid1->setRowCount(rowCount);
    for (int k = 0; k < rowCount; ++k) {
        const AnalysisRow& row = analysis.Rows[k];
        SetGridCell(*StringGrid1, 0, k, QString::fromStdString(row.Move));
        SetGridCell(*StringGrid1, 1, k, tableLoaded ? QString::number(row.Total) : QString());
    }

    if (tableLoaded) {
        for (int cell = FirstPlayableCell; cell <= LastPlayableCell; ++cell) {
            if (!IsPlayableCell(cell) || position[cell] != Piece) continue;
            if (analysis.PieceBest[cell] < NoBest) DrawPieceNumber(cell, analysis.PieceBest[cell]);
        }
    }
    update();
}

std::string TForm1::MoveText(const TPosition& before, const TPosition& after) const {
    return staircase::MoveText(before, after);
}

void TForm1::DrawPieceNumber(int cell, int value) { staircase::DrawPieceNumber(canvas_, cell, value); }

void TForm1::Repaint() {
    surface_.fill(ButtonFaceColor());
    FormPaint();
    repaint();
}

void TForm1::DrawReportedPosition(const TPosition& position) {
    DrawBoard(canvas_, BoardLeft, BoardTop, BoardCellSize, position);
    repaint();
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

void TForm1::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(event->rect(), surface_, event->rect());
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The board never moves; a larger window shows more background around it.
    const QSize size = event->size().expandedTo(surface_.size());
    if (size == surface_.size()) return;
    QImage larger(size, QImage::Format_RGB32);
    larger.fill(ButtonFaceColor());
    QPainter(&larger).drawImage(0, 0, surface_);
    surface_ = larger;
}

void TForm1::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    Guarded([this, at] { FormMouseDown(at.x(), at.y()); });
}

// The second press of a double click is a press like any other.
void TForm1::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void TForm1::closeEvent(QCloseEvent* event) {
    StopBackgroundWork();
    QWidget::closeEvent(event);
}

void TForm1::AskForBuild() {
    if (!confirmation_(QString::fromUtf8(BuildQuestion))) {
        BecomeReady();
        return;
    }
    StartBuild();
}

void TForm1::StartBuild() {
    startup_ = TStartup::Building;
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
