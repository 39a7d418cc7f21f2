// Shows a build that runs on another thread in the window: each event is
// handed to the window's thread and carried out there, in the order the build
// made them, while the window goes on handling its input. A progress report
// becomes the caption and a drawing of the position being expanded; a
// finished layer becomes a statistics row of the grid.
#pragma once

#include <QString>
#include <string>

#include "model/position.h"
#include "search/build.h"

class QTableView;
class QWidget;

namespace staircase {

// The parts of a window that a build shows itself in.
class TBuildScreen {
public:
    virtual ~TBuildScreen() = default;
    // The window: the build's events are carried out on its thread, and it
    // is repainted after each statistics row.
    virtual QWidget& BuildWindow() = 0;
    // The move list, whose columns the build sets to its widths.
    virtual QTableView& BuildGrid() = 0;
    // One row of statistics: the positions reached at a layer, and the layer.
    virtual void ShowLayerRow(int row, const QString& count, const QString& layer) = 0;
    // A width at the window's zoom.
    virtual int ZoomedPixels(int pixels) const = 0;
    virtual void SetCaption(const QString& text) = 0;
    virtual void DrawReportedPosition(const TPosition& position) = 0;
};

// Widths of the grid's two columns while the build fills it.
inline constexpr int GridCountColumnWidth = 68;
inline constexpr int GridLayerColumnWidth = 18;

class TWindowBuildDisplay : public BuildObserver {
public:
    // Created on the window's thread just before the build starts: sets the
    // grid's column widths for the statistics rows and takes the user's
    // decimal separator for the captions.
    explicit TWindowBuildDisplay(TBuildScreen& screen);

    // The caption "Создание базы (L): P%   T"; the board shows the reported
    // position, not the window's shown position, which the build never
    // touches.
    void Progress(const BuildProgress& progress) override;
    // Row layer - 1: the layer in column 1, the count in column 0, then the
    // window is repainted.
    void LayerFinished(int32_t layer, int64_t count) override;
    // The last caption, for the last pass at 100 % with the build's whole
    // time: the reports
    // come for each multiple of ProgressInterval, so the one before would
    // stay short of the end.
    void Done(const BuildResult& result) override;

private:
    TBuildScreen& screen_;
    const std::string separator_;
};

}  // namespace staircase
