// The analyser's one window: the board on the left, the move grid on the
// right, the caption as status line. It owns the start-up (asking for and
// running the build, loading the table) and turns presses on the board into
// edits of the shown position and their analysis.
#pragma once

#include <QImage>
#include <QMessageBox>
#include <QString>
#include <QTableWidget>
#include <QWidget>
#include <atomic>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "database/distance_store.h"
#include "model/position.h"
#include "window/canvas.h"

namespace staircase {

class TTableLoad;
class TWindowBuildDisplay;

// The modal Yes/No question; true when Yes was chosen. Tests put their own
// answer in its place.
using TConfirmation = std::function<bool(const QString& question)>;
// A modal box with a text and an OK button.
using TMessageBox = std::function<void(QMessageBox::Icon icon, const QString& text)>;

bool ShowConfirmationBox(const QString& question);
void ShowMessageBox(QMessageBox::Icon icon, const QString& text);

// Where the start-up has got to. Presses on the board count only when Ready;
// while the table is built or loaded they are ignored.
enum class TStartup { Waiting, Building, Loading, Ready };

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(TConfirmation confirmation = ShowConfirmationBox,
                    TMessageBox messageBox = ShowMessageBox);
    ~TForm1() override;

    void FormCreate();
    void FormActivate();
    void FormPaint();
    void FormMouseDown(int x, int y);
    void ShowAnalysis(const TPosition& position);
    std::string MoveText(const TPosition& before, const TPosition& after) const;
    void DrawPieceNumber(int cell, int value);

    // Clears the canvas to the background, draws it anew with FormPaint and
    // shows it before returning; the per-piece numbers are gone afterwards.
    void Repaint();
    // Draws a position that the build reports, without making it the shown
    // position, and shows it at once.
    void DrawReportedPosition(const TPosition& position);

    // A load of the data file started before the window was shown (the
    // program starts it first thing, beside Qt's own start-up). The start-up
    // takes it over when it is for the data file of the start-up's
    // directory, instead of loading that file again.
    void AdoptTableLoad(std::unique_ptr<TTableLoad> load);

    // Shows an error's text in a modal box; the window goes on.
    void ReportError(const QString& text);
    void ShowMessage(QMessageBox::Icon icon, const QString& text);

    QTableWidget* StringGrid1 = nullptr;
    TCanvas& Canvas() { return canvas_; }
    const QImage& Surface() const { return surface_; }
    TStartup Startup() const { return startup_; }

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void AskForBuild();
    void StartBuild();
    void StartLoad();
    void BecomeReady();
    // Runs `work` on a thread of its own, then `done` with the error it
    // raised (or none) on the window's thread.
    void RunInBackground(std::function<void()> work,
                         std::function<void(std::exception_ptr)> done);
    void StopBackgroundWork();
    // Runs a handler's body; an error raised out of it is shown in a box.
    void Guarded(const std::function<void()>& body);

    TConfirmation confirmation_;
    TMessageBox messageBox_;
    QImage surface_;
    TCanvas canvas_;
    TStartup startup_ = TStartup::Waiting;
    std::thread worker_;
    std::atomic<bool> stopRequested_{false};
    bool closing_ = false;
    std::unique_ptr<TWindowBuildDisplay> buildDisplay_;
    std::shared_ptr<TTableLoad> earlyLoad_;
    // The load in progress, stopped when the window closes.
    std::shared_ptr<TTableLoad> loading_;
};

// The window's global state.
extern TForm1* Form1;
// The position the window shows and the user edits.
extern TPosition CurrentPosition;
// The working directory at the first activation, where the data file lives.
extern std::filesystem::path DataDir;
extern bool FirstActivation;
// The distance table; it exists only once a complete data file is loaded.
extern std::unique_ptr<THuf> Distances;

}  // namespace staircase
