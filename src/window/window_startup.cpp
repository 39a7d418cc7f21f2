// The window's start-up and its table: the first activation looks for the
// table and loads it or asks for a build; a build or load from the menu runs
// the same way; the work runs off the window's thread (background_work.h)
// and ends in BecomeReady.
#include <QFutureWatcher>
#include <filesystem>
#include <memory>
#include <thread>
#include <utility>

#include "search/build.h"
#include "table/data_file.h"
#include "window/Unit1.h"
#include "window/background_work.h"
#include "window/build_cost.h"
#include "window/core_error_text.h"
#include "window/folder_problem_text.h"
#include "window/position_files.h"
#include "window/table_load.h"
#include "window/window_texts.h"

namespace staircase {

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

void TForm1::AskForBuild() {
    // Presses made while a damaged table was being loaded are not answered
    // after the question.
    pressesDuringLoad_.clear();
    if (!AskBuildQuestion()) {
        BecomeReady();
        return;
    }
    StartBuild();
}

bool TForm1::AskBuildQuestion() {
    return confirmation_(WindowText(BuildQuestion),
                         BuildCostText(std::thread::hardware_concurrency(), settings_.LastBuildSeconds));
}

void TForm1::StopBuild() {
    if (startup_ == TStartup::Building) stopRequested_ = true;
}

void TForm1::StartBuild() {
    startup_ = TStartup::Building;
    stopRequested_ = false;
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
                            const bool fromMenu = startedOnce_;
                            BecomeReady();
                            try {
                                std::rethrow_exception(error);
                            } catch (const NoRoomForTable& problem) {
                                ReportError(FolderProblemText(problem));
                                return;
                            } catch (const BuildStopped&) {
                                BuildWasStopped(fromMenu);
                                return;
                            }
                        }
                        settings_.LastBuildSeconds = result->ElapsedSeconds;
                        SaveSettings();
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

void TForm1::BuildWasStopped(bool fromMenu) {
    // The build left nothing on disk. The board shows the user's position
    // again instead of the build's; a table that was there before a build
    // from the menu is still in its file and comes back.
    ShowStep();
    ShowMessage(QMessageBox::Information, WindowText(BuildStoppedMessage));
    if (fromMenu && FindDataFile(DataDir).Present) StartLoad();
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
    ShowEmptyBoardHint();
    RestoreRecordPanel();
    if (startPosition_) {
        const TPosition start = *startPosition_;
        startPosition_.reset();
        ShowNewPosition(start);
    }
    files_->OpenPending();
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

}  // namespace staircase
