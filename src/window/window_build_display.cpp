/*
 * Carries a build's reports from the build's thread to the window. Each observer method packs what
 * it needs into an action and queues it on the window's event loop, so the build goes on without
 * waiting for the drawing. The actions hold copies of the report's data and a pointer to the
 * screen, never the display itself, so the screen must live as long as its window.
 */
#include "window/window_build_display.h"

#include <QMetaObject>
#include <QString>
#include <QTableView>
#include <QWidget>

#include "model/position_index.h"
#include "window/build_caption.h"
#include "window/window_texts.h"

namespace staircase {

namespace {

// Queued calls to one object from one thread run in the order they were made.
template <typename Action>
void OnWindowThread(TBuildScreen& screen, Action action) {
    // Queued even when the caller is already on the window's thread; a direct call there could
    // overtake actions still waiting.
    QMetaObject::invokeMethod(&screen.BuildWindow(), std::move(action), Qt::QueuedConnection);
}

}  // namespace

TWindowBuildDisplay::TWindowBuildDisplay(TBuildScreen& screen) : screen_(screen), separator_(UserDecimalSeparator()) {
    screen_.BuildGrid().setColumnWidth(0, screen_.ZoomedPixels(GridCountColumnWidth));
    screen_.BuildGrid().setColumnWidth(1, screen_.ZoomedPixels(GridLayerColumnWidth));
}

void TWindowBuildDisplay::Progress(const BuildProgress& progress) {
    // Worded on the window's thread, where the interface language is known.
    OnWindowThread(screen_, [screen = &screen_, progress, separator = separator_] {
        // The separator was read once in the constructor and is copied into the action.
        screen->SetCaption(QString::fromStdString(ProgressCaption(progress.Layer, progress.ReachedCount,
                                                                progress.ElapsedSeconds, separator,
                                                                WindowText(BuildCaptionTitle).toStdString())));
        screen->DrawReportedPosition(progress.Expanding);
    });
}

void TWindowBuildDisplay::LayerFinished(int32_t layer, int64_t count) {
    // Layers count from 1 and rows from 0, so layer 1 fills row 0.
    OnWindowThread(screen_, [screen = &screen_, row = layer - 1, layerText = QString::number(layer),
                           countText = QString::number(count)] {
        screen->ShowLayerRow(row, countText, layerText);
        screen->BuildWindow().repaint();
    });
}

void TWindowBuildDisplay::Done(const BuildResult& result) {
    // The number of layers stands as the last layer and PositionCount as the count reached, which
    // makes the share 100 %.
    const QString caption = QString::fromStdString(
        ProgressCaption(static_cast<int32_t>(result.LayerCounts.size()), PositionCount, result.ElapsedSeconds,
                        separator_));
    OnWindowThread(screen_, [screen = &screen_, caption] { screen->BuildWindow().setWindowTitle(caption); });
}

}  // namespace staircase
