// The analyser's one window: a menu bar on top, below it the board on the
// left and the move grid on the right, the caption as status line. It owns
// the start-up (asking for and running the build, loading the table), turns
// presses on the board into edits of the shown position and their analysis,
// and wires the menus and keys to playing moves, the history, the best line
// and the position as text.
#pragma once

#include <QFuture>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QString>
#include <QTableView>
#include <QTimer>
#include <QWidget>
#include <array>
#include <atomic>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "table/distance_store.h"
#include "model/position.h"
#include "study/study.h"
#include "window/canvas.h"
#include "window/main_menu.h"
#include "window/message_boxes.h"
#include "window/move_animation.h"
#include "window/window_build_display.h"
#include "window/window_settings.h"

class QPainter;

namespace staircase {

class TDistanceChart;
class TLayerCount;
class TPositionFiles;
class TMoveListModel;
class TRecordPanel;
class TTableLoad;


// Asks for the distance of a random puzzle, from 1 to 16, offering the one
// given; nothing when the user cancels.
using TDistanceQuestion = std::function<std::optional<int>(int offered)>;

std::optional<int> AskForDistance(int offered);

// Where the start-up has got to. Presses on the board count only when Ready;
// while the table is built or loaded they are ignored.
enum class TStartup { Waiting, Building, Loading, Ready };

class TForm1 : public QWidget, public TBuildScreen {
    Q_OBJECT

public:
    explicit TForm1(TConfirmation confirmation = ShowConfirmationBox,
                    TMessageBox messageBox = ShowMessageBox,
                    TDistanceQuestion distanceQuestion = AskForDistance,
                    TConfirmation question = AskQuestion);
    ~TForm1() override;

    void FormCreate();
    void FormActivate();
    void FormPaint();
    void FormMouseDown(int x, int y);
    // A press let go: in training, over another square than the piece
    // pressed, that piece's move there.
    void BoardMouseUp(int x, int y);
    // Shows the study's analysis of its shown position beside the move list
    // (ShowMoveList): the caption and the numbers on the pieces, in training
    // what it may show.
    void ShowAnalysis();
    void DrawPieceNumber(int cell, int value);

    // Clears the canvas to the background, draws it anew with FormPaint and
    // shows it before returning; the per-piece numbers are gone afterwards.
    void Repaint();
    // Draws a position that the build reports, without making it the shown
    // position, and shows it at once.
    void DrawReportedPosition(const TPosition& position) override;

    // A load of the data file started before the window was shown (the
    // program starts it first thing, beside Qt's own start-up). The start-up
    // takes it over when it is for the data file of the start-up's
    // directory, instead of loading that file again.
    void AdoptTableLoad(std::unique_ptr<TTableLoad> load);

    // The caption: a text of window_texts.h (shown in the interface language,
    // again after a change of it) or any other text, followed by the check's
    // progress while it runs.
    void SetCaption(const char* source);
    void SetCaption(const QString& text) override;

    // Shows an error's text in a modal box; the window goes on.
    void ReportError(const QString& text);
    void ShowMessage(QMessageBox::Icon icon, const QString& text);

    // A position to show as the first step once the start-up is over (the
    // program's argument).
    void SetStartPosition(const TPosition& position);
    // A file to open once the start-up is over (the program's argument).
    void SetStartFile(const QString& path);
    // The position and record files (File menu, dropped files).
    TPositionFiles& Files() { return *files_; }
    // A record read from a file shown as a new step with its moves.
    void ShowRecordFile(const TRecordFile& record);
    // Keeps the recent files' list in the settings.
    void KeepRecentFiles(const QStringList& files);

    // A change of the shown position made by the user: it becomes a step of
    // the history, is drawn and analysed. Only once the start-up is over.
    void ShowNewPosition(const TPosition& position);
    // Plays the move of a row of the shown analysis: the row's successor is
    // shown as a new step. Rows that are not moves of the shown position
    // (build statistics, or rows left over after a count other than ten)
    // play nothing.
    void PlayRow(int row);
    void PlayBestMove();      // the first row
    void PlaySelectedMove();  // the selected row, if any
    void Undo();
    void Redo();
    // The best line: one best move about every BestLineInterval until the
    // house; any press, key or menu action stops it. Needs the table.
    void StartBestLine();
    void StopBestLine();
    bool BestLineRunning() const { return study_.BestLineRunning(); }
    void CopyPosition();
    void PastePosition();
    // Shows a random position at a distance the user chooses; false when
    // none was shown (cancelled, or no table).
    bool ShowRandomPuzzle();
    // A random puzzle at `distance` (the house at 0), as a click on the
    // chart's bar asks for it.
    bool ShowPuzzleAt(int distance);

    // Training (Ctrl+T): from the shown position, every move graded against
    // the table at once while the distance, the totals and the per-piece
    // numbers stay hidden; moves are played from the grid (sorted by text)
    // or by pressing a piece and then its square. It ends in the house with
    // a summary; Esc leaves it and shows the full analysis.
    void StartTraining();
    void StartRandomTraining();
    void StopTraining();
    // Marks one best move on the board (Ctrl+H), counted in the summary.
    void ShowHint();
    void ShowTrainingScores();
    // The squares the piece chosen in training can reach, marked on the
    // board; none without a chosen piece.
    std::vector<int32_t> ReachableSquares() const { return study_.ReachableSquares(); }
    // The grade of training's last move, while it is shown on the board.
    std::optional<TGradeMark> ShownGradeMark() const;
    // The line below the board where training says the last move's grade
    // and what a press did not do; hidden outside training.
    QLabel* StatusLine() const { return statusLine_; }
    bool Training() const { return study_.Training(); }

    // The table menu. A build from the menu asks the build question first
    // when a table is there (it is replaced); the check reads the data file
    // on a thread of its own while the study goes on, with its progress in
    // the caption, and ends with a box that says whether the table is sound.
    void BuildTableFromMenu();
    // Stops a running build (Esc, the table menu): nothing it made stays on
    // disk, and the window goes on without a table, or with the one it had.
    void StopBuild();
    void ReloadTable();
    void StartTableCheck();
    void StopTableCheck();
    bool TableCheckRunning() const { return checking_; }
    void OpenTableFolder();
    // Puts `table` (or none) in place of the loaded table and gives it to the
    // study: the one place where Distances changes. A training ends; what was
    // counted from the old table is dropped first, after the count has let it go.
    void ReplaceTable(std::unique_ptr<THuf> table);
    // The distances chart (База): how many positions lie at each distance,
    // counted from the loaded table in the background the first time and
    // kept until the table is replaced; the shown position's distance
    // coloured, except in training.
    void ShowDistanceChart();
    TDistanceChart* DistanceChart() const { return distanceChart_; }
    const TLayerCount& LayerCount() const { return *layerCount_; }

    // The zoom of the whole area below the menu bar, in per cent (one of
    // ZoomLevels); the window takes the size that fits it. Only levels at
    // which the window fits its screen are taken.
    void SetZoom(int percent);
    // Whether the window's frame at this level fits the available part of
    // its screen (the smallest level always does).
    bool ZoomFits(int percent) const;
    int Zoom() const { return settings_.ZoomPercent; }
    void SetLanguage(TLanguage language);
    // Puts the window where it was last, when that is on a screen, or in
    // the middle of its screen, wholly on it; before it is shown, and again
    // once its frame is known.
    void PlaceWindow();
    // Puts a tool window (the record, the chart) beside the window where
    // there is room (cut down to the room, not below its smallest size),
    // else over it; wholly on the screen either way.
    void PlaceBeside(QWidget& tool) const;
    // Puts a dialog centred over the window, no larger than the screen and
    // wholly on it.
    void PlaceOver(QWidget& dialog) const;
    const TWindowSettings& Settings() const { return settings_; }

    // The record of the moves played (Ход → Запись ходов), in a panel of its
    // own; whether it is shown is kept in the settings.
    void ShowRecordPanel(bool shown);
    // Puts the record on the clipboard as text that a paste replays.
    void CopyRecord();
    TRecordPanel* RecordPanel() const { return recordPanel_; }

    // The row whose move is marked on the board, or none.
    std::optional<int> SelectedRow() const;
    // The move marked on the board: the selected row's, or training's hint.
    std::optional<MovePath> MarkedPath() const { return markedPath_ ? markedPath_ : study_.ShownHint(); }

    // The move list: a view of the study's rows (move_list_model.h).
    QTableView* StringGrid1 = nullptr;
    QMenuBar* MenuBar() const { return menuBar_; }
    // The area below the menu bar that holds the board and the grid; all the
    // window's drawing coordinates are relative to it.
    QWidget* ClientArea() const { return clientArea_; }
    const TMainMenu& Menu() const { return menu_; }
    const TPositionHistory& History() const { return study_.History(); }
    // The study behind the window: the history, the shown position, its rows
    // and whether they are current.
    const TStudy& Study() const { return study_; }
    // The slide of the move just played, while it runs.
    const TMoveAnimation& Animation() const { return animation_; }
    // Whether played moves slide along their paths (View menu, kept in the
    // settings).
    void SetAnimation(bool on);
    TCanvas& Canvas() { return canvas_; }
    const QImage& Surface() const { return surface_; }
    TStartup Startup() const { return startup_; }

    static constexpr int BestLineInterval = 500;  // milliseconds
    static constexpr int GradeMarkTime = 1500;    // milliseconds
    // The area below the menu bar at 100 %: the window's outer size of 408 x
    // 312 less a frame of 4 pixels on each side and a title bar of 23.
    static constexpr int ClientWidth = 400;
    static constexpr int ClientHeight = 285;
    double ZoomFactor() const { return settings_.ZoomPercent / 100.0; }
    // A length of the unzoomed area at the present zoom, in whole pixels.
    int ZoomedPixels(int pixels) const override;
    QWidget& BuildWindow() override { return *this; }
    QTableView& BuildGrid() override { return *StringGrid1; }
    void ShowLayerRow(int row, const QString& count, const QString& layer) override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    // A file dropped on the window opens as File → Open would.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Draws the client area: the canvas, then the marks over it.
    void PaintClientArea(QPainter& painter);
    void WireMenu();
    // Enables the actions that make sense in the window's present state.
    void UpdateActions();
    // Draws what an action on the study changed: the step shown with its
    // analysis, the record and the chart, the training's grid, marks and
    // caption, the actions that make sense now; at the end of a training
    // its summary.
    void ShowChange(const TStudyChange& change);
    // Shows the study's current step with its analysis.
    void ShowStep();
    // CurrentPosition follows the study's shown position here, and only here.
    void TakeShownPosition();
    void BestLineStep();
    void ShowTrainingAnalysis();
    // The line below the board on an empty board: what to do first.
    void ShowEmptyBoardHint();
    // Fills the move list from the study, unselected; the one place the
    // grid is filled, for the study and training alike.
    void ShowMoveList();
    // The training's task and the last move's grade, in the interface
    // language.
    void ShowTrainingCaption();
    // The status line from the last move's grade and the note on the last
    // press, in the interface language.
    void ShowTrainingStatus();
    // The grid's columns as outside training: the totals shown, the widths
    // the user left.
    void RestoreGridColumns();
    // The grid's columns in training: the totals' column hidden, the moves'
    // as wide as its longest text.
    void FitTrainingColumns();
    void RefreshRecord();
    // Brings the open chart up to date with the table and the shown position.
    void RefreshDistanceChart();
    // Shows the record panel when it was shown at the end of the last run.
    void RestoreRecordPanel();
    // Shows a pasted record: its start as a new step, then each move; false
    // when the text is no record.
    bool ReplayRecord(const std::string& text);
    void FinishTraining();
    void UpdateMarkedPath();
    void ShowHelp();
    void ShowAbout();
    void ShowCaption();
    // The menus and the caption in the interface language.
    void Retranslate();
    void SaveSettings();
    // The per-piece numbers of the shown analysis drawn again, after the
    // canvas was drawn anew.
    void DrawShownPieceNumbers();
    // Lays the window out for the present zoom and the screen's pixel
    // density: the canvas drawn anew at that density, the grid and the
    // window's fixed size.
    void ApplyZoom();
    // The window's frame at a zoom level.
    QSize FrameAtZoom(int percent) const;
    // The part of the window's screen that windows may take.
    QRect AvailableScreen() const;
    // A tool window's frame: its own once it is framed, until then as the
    // window's.
    QMargins ToolFrameMargins(const QWidget& tool) const;

    void AskForBuild();
    // The build question with what the build costs below it; true for Yes.
    bool AskBuildQuestion();
    void BuildWasStopped(bool fromMenu);
    void StartBuild();
    void StartLoad();
    void BecomeReady();
    // Runs `work` off the window's thread (background_work.h), then `done`
    // with the error it raised (or none) on the window's thread.
    void RunInBackground(std::function<void()> work,
                         std::function<void(std::exception_ptr)> done);
    void StopBackgroundWork();
    // Runs a handler's body; an error raised out of it is shown in a box.
    void Guarded(const std::function<void()>& body);

    TConfirmation confirmation_;
    TMessageBox messageBox_;
    TDistanceQuestion distanceQuestion_;
    TConfirmation question_;
    QMenuBar* menuBar_ = nullptr;
    QWidget* clientArea_ = nullptr;  // the TClientArea
    TMainMenu menu_;
    TMoveListModel* moveList_ = nullptr;
    QImage surface_;
    TCanvas canvas_;
    TStartup startup_ = TStartup::Waiting;
    QFuture<void> worker_;
    std::atomic<bool> stopRequested_{false};
    bool closing_ = false;
    std::unique_ptr<TWindowBuildDisplay> buildDisplay_;
    std::shared_ptr<TTableLoad> earlyLoad_;
    // The load in progress, stopped when the window closes.
    std::shared_ptr<TTableLoad> loading_;
    // What the last load found wrong with the table file, and the file's
    // identity then, so that a check of that same file answers at once
    // instead of reading it all again to find the same.
    struct TKnownDamage {
        std::optional<std::array<int64_t, 4>> File;
        QString Text;
    };
    std::optional<TKnownDamage> knownDamage_;
    // The file's device, inode, size and change time; nothing when it
    // cannot be examined.
    static std::optional<std::array<int64_t, 4>> TableFileIdentity(const std::filesystem::path& path);

    // The shown position (CurrentPosition follows it), the history, the
    // analysis, the training and the random puzzles.
    TStudy study_;
    std::optional<TPosition> startPosition_;
    // The cells pressed while the table loads, answered in order once it is in.
    std::vector<int32_t> pressesDuringLoad_;
    std::optional<MovePath> markedPath_;
    // Runs while the grade of training's last move is shown on the square it
    // reached, for GradeMarkTime.
    QTimer gradeMarkTimer_;
    QLabel* statusLine_ = nullptr;
    // The piece pressed in training, while the press lasts.
    std::optional<int32_t> dragFrom_;
    TRecordPanel* recordPanel_ = nullptr;
    TPositionFiles* files_ = nullptr;
    TLayerCount* layerCount_ = nullptr;
    TDistanceChart* distanceChart_ = nullptr;
    QTimer bestLine_;
    TMoveAnimation animation_{[this] { clientArea_->update(); }};

    TWindowSettings settings_;
    QString caption_;
    const char* captionSource_ = nullptr;
    bool watchingScreen_ = false;
    // The grid's column widths at 100 %, as the user or the build set them
    // last, so that zooming to and fro gives the same widths.
    std::array<double, 2> gridColumnWidths_{51, 27};
    bool zooming_ = false;
    bool startedOnce_ = false;  // the start-up's build or load is over
    bool checking_ = false;
    int checkPercent_ = 0;
    std::atomic<bool> checkStop_{false};
};

// The window's global state.
extern TForm1* Form1;
// The position the window shows and the user edits: the study's shown
// position, which it follows.
extern TPosition CurrentPosition;
// The working directory at the first activation, where the data file lives.
extern std::filesystem::path DataDir;
extern bool FirstActivation;
// The distance table; it exists only once a complete data file is loaded.
// The study analyses with it.
extern std::unique_ptr<THuf> Distances;

}  // namespace staircase
