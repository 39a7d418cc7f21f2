// The window's speed on the offscreen platform: from creating the window to
// the table loaded and the window ready, one press analysed and drawn (totals
// coloured, a marked move taken away), a row selected and its move marked,
// a random puzzle drawn from the table, and a training move from its second
// press to its grade.
// The table is taken from $STAIRCASE_TABLE_DIR, else from the build's
// full-table directory.
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "table/data_file.h"
#include "analysis/analysis.h"
#include "model/board_setups.h"
#include "window/board_geometry.h"
#include "window/Unit1.h"
#include "window/table_load.h"

namespace staircase {
namespace {

std::filesystem::path TableDirectory() {
    if (const char* directory = std::getenv("STAIRCASE_TABLE_DIR")) return directory;
    return STAIRCASE_FULL_TABLE_DIR;
}

// A directory holding a link to the table, made the working directory.
class TTableDirectory {
public:
    TTableDirectory() : previous_(std::filesystem::current_path()) {
        path_ = std::filesystem::temp_directory_path() / "staircase-window-bench";
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        std::filesystem::create_symlink(std::filesystem::absolute(DataFilePath(TableDirectory())),
                                        DataFilePath(path_));
        std::filesystem::current_path(path_);
    }
    ~TTableDirectory() {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(path_);
    }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

// Creates and shows the window; with `earlyLoad` the table load starts
// first, as the program does.
std::unique_ptr<TForm1> ReadyWindow(bool& loaded, bool earlyLoad = false) {
    auto load = earlyLoad ? StartTableLoadIfPresent(std::filesystem::current_path()) : nullptr;
    auto form = std::make_unique<TForm1>([](const QString&, const QString&) { return false; },
                                         [](QMessageBox::Icon, const QString&) {});
    form->AdoptTableLoad(std::move(load));
    form->show();
    const bool ready = QTest::qWaitFor([&] { return form->Startup() == TStartup::Ready; }, 60'000);
    loaded = ready && Distances != nullptr;
    return form;
}

void LaunchBenchmark(benchmark::State& state, bool earlyLoad) {
    if (!std::filesystem::exists(DataFilePath(TableDirectory()))) {
        state.SkipWithError("no table");
        return;
    }
    TTableDirectory directory;
    for (auto _ : state) {
        bool loaded = false;
        auto form = ReadyWindow(loaded, earlyLoad);
        if (!loaded) state.SkipWithError("table not loaded");
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
}

void BM_LaunchToReadyWithTable(benchmark::State& state) { LaunchBenchmark(state, false); }
BENCHMARK(BM_LaunchToReadyWithTable)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_LaunchToReadyWithEarlyLoad(benchmark::State& state) { LaunchBenchmark(state, true); }
BENCHMARK(BM_LaunchToReadyWithEarlyLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Nine pieces on the board; each timed press adds the tenth, so the whole
// analysis runs and the board, grid (with its coloured totals) and numbers
// are drawn and shown. With `marked`, a row's move is marked on the board
// before each press, which the press's analysis takes away again.
void PressBenchmark(benchmark::State& state, bool withTable, bool marked = false) {
    std::unique_ptr<TTableDirectory> directory;
    if (withTable) {
        if (!std::filesystem::exists(DataFilePath(TableDirectory()))) {
            state.SkipWithError("no table");
            return;
        }
        directory = std::make_unique<TTableDirectory>();
    }
    bool loaded = false;
    auto form = ReadyWindow(loaded);
    TPosition nine = EmptyBoard;
    for (int32_t cell : {1, 2, 3, 4, 8, 9, 10, 15, 16}) nine[cell] = Piece;
    form->ShowNewPosition(nine);
    // The tenth piece goes on c6: column 0, screen row 2.
    const int x = 30;
    const int y = 10 + 40 * 2 + 20;
    for (auto _ : state) {
        form->FormMouseDown(x, y);
        // Everything a press changes lies below the menu bar.
        form->ClientArea()->repaint();
        state.PauseTiming();
        if (marked) {
            form->StringGrid1->setCurrentIndex(form->StringGrid1->model()->index(5, 0));
            form->ClientArea()->repaint();
            if (!form->MarkedPath()) state.SkipWithError("no move marked");
        }
        form->FormMouseDown(x, y);
        state.ResumeTiming();
    }
}

void BM_PressAnalysedAndDrawn(benchmark::State& state) { PressBenchmark(state, true); }
BENCHMARK(BM_PressAnalysedAndDrawn)->Unit(benchmark::kMicrosecond);

void BM_PressWithMarkedMove(benchmark::State& state) { PressBenchmark(state, true, true); }
BENCHMARK(BM_PressWithMarkedMove)->Unit(benchmark::kMicrosecond);

void BM_PressWithoutTable(benchmark::State& state) { PressBenchmark(state, false); }
BENCHMARK(BM_PressWithoutTable)->Unit(benchmark::kMicrosecond);

// Training from the start position: each timed step is the second press of
// a best move played piece first, then square, from the press to the move
// graded against the table, the position analysed and everything drawn.
// Between steps the move is taken back (untimed).
void BM_TrainingPressToGrade(benchmark::State& state) {
    if (!std::filesystem::exists(DataFilePath(TableDirectory()))) {
        state.SkipWithError("no table");
        return;
    }
    TTableDirectory directory;
    bool loaded = false;
    auto form = ReadyWindow(loaded);
    if (!loaded) {
        state.SkipWithError("table not loaded");
        return;
    }
    form->ShowNewPosition(StartPosition);
    form->StartTraining();
    const MovePath best = AnalysePosition(StartPosition, Distances.get()).Rows.front().Move;
    const TSquareBox from = WindowBoard.SquareBox(best.Leaving());
    const TSquareBox to = WindowBoard.SquareBox(best.Reached());
    for (auto _ : state) {
        state.PauseTiming();
        form->FormMouseDown(from.CentreX(), from.CentreY());
        state.ResumeTiming();
        form->FormMouseDown(to.CentreX(), to.CentreY());
        form->ClientArea()->repaint();
        state.PauseTiming();
        if (CurrentPosition == StartPosition) state.SkipWithError("no move played");
        form->Undo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TrainingPressToGrade)->Unit(benchmark::kMicrosecond);

// The start position analysed; each timed step selects another row, whose
// move (alternately a step and a jump chain) is marked and drawn at once.
void BM_SelectRowMarkedAndDrawn(benchmark::State& state) {
    bool loaded = false;
    auto form = ReadyWindow(loaded);
    form->ShowNewPosition(StartPosition);
    int row = 0;
    for (auto _ : state) {
        form->StringGrid1->setCurrentIndex(form->StringGrid1->model()->index(row, 0));
        form->ClientArea()->repaint();
        row = row == 0 ? form->StringGrid1->model()->rowCount() - 1 : 0;
    }
    if (!form->MarkedPath()) state.SkipWithError("no move marked");
}
BENCHMARK(BM_SelectRowMarkedAndDrawn)->Unit(benchmark::kMicrosecond);

// One random puzzle at distance 8 (the question answered at once): two
// walks over the table, the position drawn and analysed.
void BM_RandomPuzzle(benchmark::State& state) {
    if (!std::filesystem::exists(DataFilePath(TableDirectory()))) {
        state.SkipWithError("no table");
        return;
    }
    TTableDirectory directory;
    auto form = std::make_unique<TForm1>([](const QString&, const QString&) { return false; },
                                         [](QMessageBox::Icon, const QString&) {},
                                         [](int) { return std::optional<int>(8); });
    form->show();
    if (!QTest::qWaitFor([&] { return form->Startup() == TStartup::Ready; }, 60'000) || !Distances) {
        state.SkipWithError("table not loaded");
        return;
    }
    for (auto _ : state) {
        form->ShowRandomPuzzle();
        form->repaint();
    }
}
BENCHMARK(BM_RandomPuzzle)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
}  // namespace staircase

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // The window's settings go to a folder of the run's own.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
