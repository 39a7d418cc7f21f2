// The distances of the loaded table as a bar chart (distance_bars.h): how
// many positions lie at each distance from the house, on a linear or a
// logarithmic scale, the shown position's distance in another colour, each
// exact count on hover, and a click on a bar for a random puzzle at that
// distance; beside it the same counts in a small table that copies as text.
// A dialog of its own that does not block the window.
#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <optional>

#include "analysis/layer_sizes.h"

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace staircase {

class TDistanceBars;

// The greatest distance the chart shows: every distance a table can hold.
int32_t ChartGreatestDistance();

// What a bar's tooltip says: its distance and its count of positions.
QString BarTipText(int32_t distance, int64_t count);

// The counts as lines of "distance<TAB>count", distance 0 first.
QString LayerCountsText(const LayerSizes& counts);

class TDistanceChart : public QDialog {
    Q_OBJECT

public:
    explicit TDistanceChart(QWidget* owner);

    // What the dialog shows: that a table is needed, that the count is
    // being made, or the counts, with the shown position's distance
    // coloured (none: no bar coloured).
    void ShowNoTable();
    void ShowCounting();
    void ShowCounts(const LayerSizes& counts, std::optional<int32_t> shownDistance);

    void SetLogarithmic(bool logarithmic);
    bool Logarithmic() const;
    // Puts the counts on the clipboard (the Copy button, Ctrl+C).
    void CopyCounts();

    // A click on the bar of a distance that has positions.
    void OnBarClicked(std::function<void(int32_t distance)> clicked);

    TDistanceBars* Plot() const { return plot_; }
    QTableWidget* Table() const { return table_; }
    QLabel* Status() const { return status_; }
    const std::optional<LayerSizes>& Counts() const { return counts_; }
    std::optional<int32_t> ShownDistance() const { return shownDistance_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    enum class TState { NoTable, Counting, Counts };

    void ShowWithoutCounts(TState state);
    void Retranslate();
    void FillTable();
    void FitTableWidth();

    TState state_ = TState::NoTable;
    std::optional<LayerSizes> counts_;
    std::optional<int32_t> shownDistance_;
    TDistanceBars* plot_ = nullptr;
    std::function<void(int32_t)> barClicked_;
    QLabel* status_ = nullptr;
    QTableWidget* table_ = nullptr;
    QCheckBox* logarithmic_ = nullptr;
    QPushButton* copy_ = nullptr;
    QPushButton* close_ = nullptr;
};

}  // namespace staircase
