/*
 * Draws the counts by distance as a bar chart and turns mouse positions back into distances.
 * LayOutChart works out the whole geometry from a size, font metrics, counts and texts without
 * touching a widget. TDistanceBars calls it afresh through Layout() for painting, hover and
 * clicks, so that what is hit is what was drawn, and keeps no layout between calls. Its setters
 * store what they are given and ask for a repaint; SetTexts and a font change also announce a new
 * least size, since that size is measured from the texts.
 */
#include "window/distance_bars.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "table/table_bytes.h"

namespace staircase {

namespace {

// Both ends count: distances 0 to MaxTableDistance. The counts are indexed up to Bars - 1
// throughout.
constexpr int Bars = MaxTableDistance + 1;
// The bottom of the logarithmic scale: below 1, so that a layer of one
// position (the house) still shows as a bar.
constexpr double LogFloor = 0.5;
// The least width of a bar's column, and the room between texts.
constexpr double LeastColumn = 9;
constexpr double Gap = 6;

const QColor BarColor(70, 110, 170);
const QColor ShownBarColor(200, 40, 40);
const QColor LineColor(215, 215, 215);

TChartLabel Label(const QFontMetricsF& metrics, const QString& text, QPointF topLeft) {
    return {QRectF(topLeft, QSizeF(metrics.horizontalAdvance(text), metrics.height())), text};
}

// Starts from 1, not 0, so that counts of nothing but zeros still give a scale with a top to
// divide by.
int64_t Greatest(const LayerSizes& counts) {
    int64_t greatest = 1;
    for (int distance = 0; distance < Bars; ++distance) greatest = std::max(greatest, counts[static_cast<size_t>(distance)]);
    return greatest;
}

// The values the count scale is labelled at, lowest first: whole steps of
// 1, 2 or 5 times a power of ten on the linear scale, powers of ten on the
// logarithmic one, as many as fit in `height` with a line of room between.
std::vector<int64_t> CountSteps(int64_t greatest, bool logarithmic, double height, double lineHeight) {
    // Never below 2: the linear search further down ends only because a scale of two labels, zero
    // and the top, is always allowed. A height of 150 with lines of 15 gives 150 / 22.5, so 6.
    const int most = std::max(2, static_cast<int>(height / (lineHeight * 1.5)));
    std::vector<int64_t> steps;
    if (logarithmic) {
        int decades = 0;
        // Counts the powers of ten needed to reach the greatest count: 1000 takes 3, 1001 takes 4.
        // A greatest of 1 would take none and leave the scale a single label, hence the minimum of
        // 1 below.
        for (int64_t power = 1; power < greatest; power *= 10) ++decades;
        decades = std::max(decades, 1);
        // Rounded up, so 8 decades with room for 3 labels are named every third: 1, 10^3, 10^6,
        // and then 10^8, because the last decade is kept whatever its place. The caller takes the
        // last step as the top of the scale.
        const int every = (decades + most - 1) / most;
        int64_t power = 1;
        for (int k = 0; k <= decades; ++k, power *= 10)
            if (k % every == 0 || k == decades) steps.push_back(power);
        return steps;
    }
    // Tries steps 1, 2, 5, 10, 20 and so on, and takes the first that needs few enough labels.
    // With a greatest of 730 and room for 5, step 100 needs 9 labels and is passed over; step 200
    // needs 5 and gives 0, 200, 400, 600, 800.
    for (int64_t scale = 1;; scale *= 10) {
        for (const int64_t factor : {1, 2, 5}) {
            const int64_t step = factor * scale;
            // Rounded up, so that the last step is at or above the greatest count and no bar
            // outgrows the scale.
            const int64_t count = (greatest + step - 1) / step;
            if (count + 1 > most) continue;
            for (int64_t k = 0; k <= count; ++k) steps.push_back(k * step);
            return steps;
        }
    }
}

}  // namespace

// The order matters: the height of the plot decides the count steps, the widest of their texts
// decides where the plot begins, and only then are the columns known.
TChartLayout LayOutChart(QSizeF size, const QFontMetricsF& metrics, const LayerSizes& counts, bool logarithmic,
                         const TChartTexts& texts) {
    TChartLayout layout;
    const double line = metrics.height();
    layout.CountTitle = Label(metrics, texts.CountTitle, QPointF(Gap, Gap / 2));
    const double top = layout.CountTitle.Box.bottom() + line / 2;
    // Leaves two lines under the plot, for the distances and for their title. At a height of 280
    // with lines of 16 the plot runs from 27 to 242.
    const double bottom = size.height() - Gap / 2 - 2 * line - Gap / 2;
    const int64_t greatest = Greatest(counts);
    const std::vector<int64_t> steps = CountSteps(greatest, logarithmic, std::max(bottom - top, line), line);
    double labelWidth = 0;
    for (const int64_t step : steps) labelWidth = std::max(labelWidth, metrics.horizontalAdvance(texts.Number(step)));
    // The last distance's label stands centred on its bar: the right margin
    // holds half of it.
    const double widest = metrics.horizontalAdvance(QString::number(Bars - 1)) + Gap;
    const double right = std::max(Gap, widest / 2);
    layout.Plot = QRectF(QPointF(Gap + labelWidth + Gap, top), QPointF(size.width() - right, bottom));
    const QRectF& plot = layout.Plot;

    // A count's height above the plot's floor.
    const double lowest = logarithmic ? std::log10(LogFloor) : 0.0;
    // The last step is at least 1 on the linear scale and 10 on the logarithmic one, so highest
    // stays above lowest and heightOf never divides by zero. With a top of 1000, a count of 1
    // stands at 0.301 / 3.301, about 9% of the plot.
    const double highest = logarithmic ? std::log10(static_cast<double>(steps.back())) : static_cast<double>(steps.back());
    const auto heightOf = [&](int64_t count) {
        // No bar for an empty layer; the logarithm of 0 would be minus infinity.
        if (count <= 0) return 0.0;
        const double value = logarithmic ? std::log10(static_cast<double>(count)) : static_cast<double>(count);
        const double height = (value - lowest) / (highest - lowest) * plot.height();
        return logarithmic ? height : std::max(height, MinBarHeight);
    };
    for (const int64_t step : steps) {
        const double y = plot.bottom() - (step == 0 ? 0.0 : heightOf(step));
        layout.CountLines.push_back(y);
        const QString text = texts.Number(step);
        const double width = metrics.horizontalAdvance(text);
        layout.CountLabels.push_back(Label(metrics, text, QPointF(plot.left() - Gap - width, y - line / 2)));
    }

    const double column = plot.width() / Bars;
    for (int distance = 0; distance < Bars; ++distance) {
        const double left = plot.left() + distance * column;
        layout.Columns.emplace_back(left, plot.top(), column, plot.height());
        // MinBarHeight can be more than a very low plot has, so the bar is held to the plot.
        const double height = std::min(heightOf(counts[static_cast<size_t>(distance)]), plot.height());
        layout.Bars.emplace_back(left + column * 0.1, plot.bottom() - height, column * 0.8, height);
    }
    // The distances every `every` bars, as often as their widest fits.
    const int every = std::max(1, static_cast<int>(std::ceil(widest / column)));
    for (int distance = 0; distance < Bars; distance += every) {
        const QString text = QString::number(distance);
        const double width = metrics.horizontalAdvance(text);
        layout.DistanceLabels.push_back(
            Label(metrics, text, QPointF(plot.left() + (distance + 0.5) * column - width / 2, plot.bottom() + Gap / 2)));
    }
    const double titleWidth = metrics.horizontalAdvance(texts.DistanceTitle);
    layout.DistanceTitle =
        Label(metrics, texts.DistanceTitle, QPointF(plot.center().x() - titleWidth / 2, plot.bottom() + Gap / 2 + line));
    // A title wider than the plot is moved onto the widget; the least size
    // leaves room for it.
    const double titleRight = size.width() - Gap;
    if (layout.DistanceTitle.Box.right() > titleRight) layout.DistanceTitle.Box.moveRight(titleRight);
    // Done after the right edge, so that in a widget narrower than the title its beginning stays
    // in view.
    if (layout.DistanceTitle.Box.left() < Gap) layout.DistanceTitle.Box.moveLeft(Gap);
    return layout;
}

QSize LeastChartSize(const QFontMetricsF& metrics, const TChartTexts& texts) {
    // Measured on a fixed nine-digit number, so the least size does not depend on the counts and
    // stays put when they change.
    const double labels = metrics.horizontalAdvance(texts.Number(100'000'000));
    // Columns wide enough for every third distance to be named.
    const double widest = metrics.horizontalAdvance(QString::number(Bars - 1)) + Gap;
    const double column = std::max(LeastColumn, widest / 3);
    const double width = std::max({Gap + labels + Gap + Bars * column + std::max(Gap, widest / 2),
                                   metrics.horizontalAdvance(texts.DistanceTitle) + 2 * Gap,
                                   metrics.horizontalAdvance(texts.CountTitle) + 2 * Gap});
    // Three count labels at least, the titles and the distances.
    const double height = Gap + 4 * metrics.height() + 3 * metrics.height() * 1.5;
    // Rounded up, or a fraction of a pixel would be lost. With lines of 16 the height is 6 + 64 +
    // 72 = 142; LayOutChart then leaves the plot 77, and 77 / 24 gives the three labels.
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

TDistanceBars::TDistanceBars(QWidget* parent) : QWidget(parent) {
    // Without tracking, moves arrive only while a button is held, and hovering would show no
    // tooltip.
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    // Layout() calls Number unconditionally, and an empty std::function throws when called. Texts
    // passed to SetTexts must therefore bring a Number of their own; Tip may be left empty.
    texts_.Number = [](int64_t value) { return QString::number(value); };
}

void TDistanceBars::Show(const std::optional<LayerSizes>& counts, std::optional<int32_t> shown) {
    counts_ = counts;
    shown_ = counts ? shown : std::nullopt;
    update();
}

void TDistanceBars::SetLogarithmic(bool logarithmic) {
    logarithmic_ = logarithmic;
    update();
}

void TDistanceBars::SetTexts(TChartTexts texts) {
    texts_ = std::move(texts);
    updateGeometry();
    update();
}

// Without counts a default LayerSizes is laid out, so the axes and titles have their places before
// there is anything to show.
TChartLayout TDistanceBars::Layout() const {
    return LayOutChart(QSizeF(size()), QFontMetricsF(font()), counts_.value_or(LayerSizes{}), logarithmic_, texts_);
}

// Columns reach the full height of the plot, so a low or missing bar can still be pointed at. A
// point on the border of two columns belongs to both, and the lower distance wins.
std::optional<int32_t> TDistanceBars::DistanceAt(QPointF point) const {
    if (!counts_) return std::nullopt;
    const TChartLayout layout = Layout();
    for (int distance = 0; distance < Bars; ++distance)
        if (layout.Columns[static_cast<size_t>(distance)].contains(point)) return distance;
    return std::nullopt;
}

QSize TDistanceBars::minimumSizeHint() const { return LeastChartSize(QFontMetricsF(font()), texts_); }

QSize TDistanceBars::sizeHint() const { return minimumSizeHint().expandedTo(QSize(420, 280)); }

void TDistanceBars::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    const TChartLayout layout = Layout();
    painter.setPen(LineColor);
    for (const double y : layout.CountLines) painter.drawLine(QPointF(layout.Plot.left(), y), QPointF(layout.Plot.right(), y));
    if (counts_) {
        for (int distance = 0; distance < Bars; ++distance) {
            const QRectF& bar = layout.Bars[static_cast<size_t>(distance)];
            if (bar.height() <= 0) continue;
            // An empty shown_ equals no distance, so then no bar is red.
            painter.fillRect(bar, distance == shown_ ? ShownBarColor : BarColor);
        }
    }
    painter.setPen(palette().color(QPalette::Text));
    // The axes come after the bars, which would otherwise paint over the floor line.
    painter.drawLine(layout.Plot.bottomLeft(), layout.Plot.bottomRight());
    painter.drawLine(layout.Plot.bottomLeft(), layout.Plot.topLeft());
    // Every text in a box as large as itself: never shortened.
    const auto draw = [&](const TChartLabel& label) {
        painter.drawText(label.Box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, label.Text);
    };
    for (const TChartLabel& label : layout.CountLabels) draw(label);
    for (const TChartLabel& label : layout.DistanceLabels) draw(label);
    draw(layout.DistanceTitle);
    draw(layout.CountTitle);
}

void TDistanceBars::mouseMoveEvent(QMouseEvent* event) {
    const std::optional<int32_t> distance = DistanceAt(event->position());
    if (!distance || !counts_) {
        QToolTip::hideText();
        return;
    }
    if (texts_.Tip)
        QToolTip::showText(event->globalPosition().toPoint(),
                           texts_.Tip(*distance, (*counts_)[static_cast<size_t>(*distance)]), this);
}

void TDistanceBars::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Reports columns with a count of 0 too; whether such a click means anything is left to the
    // handler.
    if (const std::optional<int32_t> distance = DistanceAt(event->position()); distance && clicked_) clicked_(*distance);
}

void TDistanceBars::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) updateGeometry();
}

}  // namespace staircase
