#include "window/window_build_display.h"

#include <QMetaObject>
#include <QString>

#include "model/position_index.h"
#include "window/Unit1.h"
#include "window/build_caption.h"
#include "window/string_grid.h"
#include "window/window_texts.h"

namespace staircase {

namespace {

// Queued calls to one object from one thread run in the order they were made.
template <typename Action>
void OnWindowThread(TForm1& form, Action action) {
    QMetaObject::invokeMethod(&form, std::move(action), Qt::QueuedConnection);
}

}  // namespace

TWindowBuildDisplay::TWindowBuildDisplay(TForm1& form) : form_(form), separator_(UserDecimalSeparator()) {
    form_.StringGrid1->setColumnWidth(0, form_.ZoomedPixels(GridCountColumnWidth));
    form_.StringGrid1->setColumnWidth(1, form_.ZoomedPixels(GridLayerColumnWidth));
}

void TWindowBuildDisplay::Progress(const BuildProgress& progress) {
    // Worded on the window's thread, where the interface language is known.
    OnWindowThread(form_, [form = &form_, progress, separator = separator_] {
        form->SetCaption(QString::fromStdString(ProgressCaption(progress.Layer, progress.ReachedCount,
                                                                progress.ElapsedSeconds, separator,
                                                                WindowText(BuildCaptionTitle).toStdString())));
        form->DrawReportedPosition(progress.Expanding);
    });
}

void TWindowBuildDisplay::LayerFinished(int32_t layer, int64_t count) {
    OnWindowThread(form_, [form = &form_, row = layer - 1, layerText = QString::number(layer),
                           countText = QString::number(count)] {
        SetGridCell(*form->StringGrid1, 1, row, layerText);
        SetGridCell(*form->StringGrid1, 0, row, countText);
        form->repaint();
    });
}

void TWindowBuildDisplay::Done(const BuildResult& result) {
    const QString caption = QString::fromStdString(
        ProgressCaption(static_cast<int32_t>(result.LayerCounts.size()), PositionCount, result.ElapsedSeconds,
                        separator_));
    OnWindowThread(form_, [form = &form_, caption] { form->setWindowTitle(caption); });
}

}  // namespace staircase
