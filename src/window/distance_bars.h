// The bars of the distances chart, drawn by the window itself: one bar per
// distance, on a linear or a logarithmic count scale, the shown position's
// bar in red. Every label is laid out whole where it fits (the distances
// every second or third where the bars are narrow, the count scale in as
// many steps as fit): nothing is ever shortened with "…". On the linear
// scale a layer with positions never stands lower than MinBarHeight, so the
// few positions far from the house still show. A click on a bar asks for a
// random puzzle at its distance.
#pragma once

#include <QFontMetricsF>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "analysis/layer_sizes.h"

namespace staircase {

// A bar with positions is at least this high on the linear scale.
inline constexpr double MinBarHeight = 3;

struct TChartLabel {
    QRectF Box;  // as wide and high as the text
    QString Text;
};

struct TChartLayout {
    QRectF Plot;                         // where the bars stand
    std::vector<QRectF> Bars;            // one per distance, 0 first
    std::vector<QRectF> Columns;         // each distance's whole column, for clicks
    std::vector<TChartLabel> DistanceLabels;
    std::vector<TChartLabel> CountLabels;
    std::vector<double> CountLines;      // y of each count label's line
    TChartLabel DistanceTitle;
    TChartLabel CountTitle;
};

struct TChartTexts {
    QString DistanceTitle;
    QString CountTitle;
    std::function<QString(int64_t)> Number;  // a count as the language writes it
    std::function<QString(int32_t, int64_t)> Tip;  // a bar's tooltip: its distance and count
};

// Lays the chart out in a widget of `size` with text of `metrics`.
TChartLayout LayOutChart(QSizeF size, const QFontMetricsF& metrics, const LayerSizes& counts, bool logarithmic,
                         const TChartTexts& texts);
// The least size at which every label of the chart fits.
QSize LeastChartSize(const QFontMetricsF& metrics, const TChartTexts& texts);

class TDistanceBars : public QWidget {
public:
    explicit TDistanceBars(QWidget* parent);

    // Nothing to show (no counts), or the counts with the shown distance.
    void Show(const std::optional<LayerSizes>& counts, std::optional<int32_t> shown);
    void SetLogarithmic(bool logarithmic);
    bool Logarithmic() const { return logarithmic_; }
    void SetTexts(TChartTexts texts);
    // A click on the bar of a distance (its whole column counts).
    void OnBarClicked(std::function<void(int32_t distance)> clicked) { clicked_ = std::move(clicked); }

    std::optional<int32_t> Shown() const { return shown_; }
    // The layout at the present size, as it is drawn.
    TChartLayout Layout() const;
    // The distance whose column holds the point; nothing outside the bars.
    std::optional<int32_t> DistanceAt(QPointF point) const;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    std::optional<LayerSizes> counts_;
    std::optional<int32_t> shown_;
    bool logarithmic_ = false;
    TChartTexts texts_;
    std::function<void(int32_t)> clicked_;
};

}  // namespace staircase
