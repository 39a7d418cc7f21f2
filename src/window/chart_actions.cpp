// The distances chart in the window: the counts of the loaded table, made
// once in the background and kept until the table is replaced, shown with
// the distance of the shown position. The counting is the core's.
#include "window/Unit1.h"
#include "window/distance_chart.h"
#include "window/frame_placement.h"
#include "window/layer_count.h"

namespace staircase {

void TForm1::ShowDistanceChart() {
    if (!distanceChart_) {
        distanceChart_ = new TDistanceChart(this);
        distanceChart_->OnBarClicked([this](int32_t distance) {
            StopBestLine();
            Guarded([this, distance] { ShowPuzzleAt(distance); });
        });
        // Placed when first shown and once more when its frame is known;
        // later it stays where the user leaves it.
        PlaceWhenFramed(*distanceChart_, [this] { PlaceBeside(*distanceChart_); });
    }
    RefreshDistanceChart();
    distanceChart_->show();
    distanceChart_->raise();
    distanceChart_->activateWindow();
}

void TForm1::RefreshDistanceChart() {
    if (!distanceChart_) return;
    if (!Distances) {
        distanceChart_->ShowNoTable();
        return;
    }
    layerCount_->Request(*Distances);
    const std::optional<LayerSizes>& counts = layerCount_->Counts();
    if (!counts) {
        distanceChart_->ShowCounting();
        return;
    }
    // Training keeps the distance to itself.
    std::optional<int32_t> shown;
    if (!study_.Training() && study_.RowsCurrent() && study_.Rows().TenPieces) shown = study_.Rows().Distance;
    distanceChart_->ShowCounts(*counts, shown);
}

void TForm1::ReplaceTable(std::unique_ptr<THuf> table) {
    // The study lets the old table go first (a training graded against it
    // ends), then the count; only then is it freed.
    const TStudyChange change = study_.SetTable(table.get());
    layerCount_->Forget();
    Distances = std::move(table);
    ShowChange(change);
    RefreshDistanceChart();
}

}  // namespace staircase
