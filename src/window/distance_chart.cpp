#include "window/distance_chart.h"

#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QLogValueAxis>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

#include "table/table_bytes.h"
#include "window/chart_texts.h"
#include "window/counted_words.h"
#include "window/interface_language.h"
#include "window/string_grid.h"
#include "window/window_texts.h"

namespace staircase {

namespace {

const QColor BarColor(70, 110, 170);
// The bottom of the logarithmic scale: below 1, so that a layer of one
// position (the house) still shows as a bar.
constexpr qreal LogFloor = 0.5;
// The shown position's bar: the red of the house's outline.
const QColor ShownBarColor(200, 40, 40);

QTableWidgetItem* Cell(const QString& text) {
    QTableWidgetItem* item = ReadOnlyCell(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

}  // namespace

int32_t ChartGreatestDistance() { return MaxTableDistance; }

QString BarTipText(int32_t distance, int64_t count) {
    return WindowText(ChartBarTip).arg(QString::number(distance), CountedText(count, PositionsWords));
}

QString LayerCountsText(const LayerSizes& counts) {
    QString text;
    for (int32_t distance = 0; distance <= ChartGreatestDistance(); ++distance)
        text += QStringLiteral("%1\t%2\n").arg(distance).arg(counts[static_cast<size_t>(distance)]);
    return text;
}

TDistanceChart::TDistanceChart(QWidget* owner) : QDialog(owner) {
    const int bars = ChartGreatestDistance() + 1;
    bars_ = new QBarSet(QString(), this);
    bars_->setColor(BarColor);
    bars_->setBorderColor(BarColor);
    bars_->setSelectedColor(ShownBarColor);
    for (int k = 0; k < bars; ++k) bars_->append(0);
    auto* series = new QBarSeries;
    series->setBarWidth(0.8);
    series->append(bars_);
    chart_ = new QChart;
    chart_->addSeries(series);
    chart_->legend()->hide();
    auto* distances = new QBarCategoryAxis;
    for (int k = 0; k < bars; ++k) distances->append(QString::number(k));
    chart_->addAxis(distances, Qt::AlignBottom);
    series->attachAxis(distances);
    // Both scales label whole numbers with the interface language's
    // grouping (the chart's locale): 1, 10, 100, ... 100 000 000 on the
    // logarithmic one, never 1e+08 beside 100000.
    chart_->setLocalizeNumbers(true);
    linearAxis_ = new QValueAxis;
    linearAxis_->setLabelFormat(QStringLiteral("%.0f"));
    logAxis_ = new QLogValueAxis;
    logAxis_->setBase(10);
    logAxis_->setLabelFormat(QStringLiteral("%.0f"));
    chart_->addAxis(linearAxis_, Qt::AlignLeft);
    series->attachAxis(linearAxis_);
    connect(bars_, &QBarSet::hovered, this, [this](bool hovered, int index) { ShowBarTip(hovered, index); });

    auto* view = new QChartView(chart_, this);
    view->setRenderHint(QPainter::Antialiasing);
    // Wide enough for the seventeen distances and the counts' labels
    // unshortened, small enough for a screen of 640 x 512; the dialog opens
    // larger where there is room and can be made larger or smaller.
    view->setMinimumSize(360, 240);

    table_ = new QTableWidget(bars, 2, this);
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    status_ = new QLabel(this);
    status_->setWordWrap(true);
    logarithmic_ = new QCheckBox(this);
    connect(logarithmic_, &QCheckBox::toggled, this, [this](bool on) { SetLogarithmic(on); });
    copy_ = new QPushButton(this);
    connect(copy_, &QPushButton::clicked, this, [this] { CopyCounts(); });
    close_ = new QPushButton(this);
    connect(close_, &QPushButton::clicked, this, &QDialog::close);
    // Ctrl+C anywhere in the dialog copies the whole table, not the one cell
    // the table's own key would copy.
    auto* copyKey = new QAction(this);
    copyKey->setShortcut(QKeySequence::Copy);
    copyKey->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(copyKey, &QAction::triggered, this, [this] { CopyCounts(); });
    addAction(copyKey);

    auto* panes = new QHBoxLayout;
    panes->addWidget(view, 1);
    panes->addWidget(table_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(logarithmic_);
    buttons->addStretch(1);
    buttons->addWidget(copy_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(status_);
    layout->addLayout(panes, 1);
    layout->addLayout(buttons);

    Retranslate();
    ShowNoTable();
    resize(760, 440);
}

void TDistanceChart::ShowNoTable() { ShowWithoutCounts(TState::NoTable); }

void TDistanceChart::ShowCounting() { ShowWithoutCounts(TState::Counting); }

void TDistanceChart::ShowWithoutCounts(TState state) {
    state_ = state;
    counts_.reset();
    shownDistance_.reset();
    FillTable();
    Retranslate();
}

void TDistanceChart::ShowCounts(const LayerSizes& counts, std::optional<int32_t> shownDistance) {
    if (shownDistance && (*shownDistance < 0 || *shownDistance > ChartGreatestDistance())) shownDistance.reset();
    const bool same = state_ == TState::Counts && counts_ == counts;
    state_ = TState::Counts;
    counts_ = counts;
    shownDistance_ = shownDistance;
    if (same) {
        // Only the shown position changed: its bar and row.
        bars_->deselectAllBars();
        if (shownDistance_) bars_->selectBar(*shownDistance_);
        for (int row = 0; row < table_->rowCount(); ++row)
            for (int column = 0; column < 2; ++column)
                if (QTableWidgetItem* item = table_->item(row, column))
                    item->setForeground(row == shownDistance_ ? QBrush(ShownBarColor) : QBrush());
    } else {
        FillTable();
    }
    Retranslate();
}

void TDistanceChart::FillTable() {
    const int bars = ChartGreatestDistance() + 1;
    bars_->deselectAllBars();
    table_->clearContents();
    SetBarValues();
    for (int distance = 0; counts_ && distance < bars; ++distance) {
        const int64_t count = (*counts_)[static_cast<size_t>(distance)];
        QTableWidgetItem* cells[] = {Cell(QString::number(distance)), Cell(NumberText(count))};
        for (int column = 0; column < 2; ++column) {
            if (distance == shownDistance_) cells[column]->setForeground(ShownBarColor);
            table_->setItem(distance, column, cells[column]);
        }
    }
    if (shownDistance_) bars_->selectBar(*shownDistance_);
    copy_->setEnabled(counts_.has_value());
    FitTableWidth();
    FitCountAxes();
}

void TDistanceChart::FitTableWidth() {
    // As wide as its columns: every count whole, without a scroll bar across.
    table_->resizeColumnsToContents();
    table_->setFixedWidth(table_->horizontalHeader()->length() + table_->verticalScrollBar()->sizeHint().width() +
                          2 * table_->frameWidth());
}

void TDistanceChart::FitCountAxes() {
    int64_t greatest = 1;
    if (counts_)
        for (int distance = 0; distance <= ChartGreatestDistance(); ++distance)
            greatest = std::max(greatest, (*counts_)[static_cast<size_t>(distance)]);
    linearAxis_->setRange(0, static_cast<qreal>(greatest) * 1.05);
    linearAxis_->applyNiceNumbers();
    qreal top = 10;
    while (top < static_cast<qreal>(greatest)) top *= 10;
    logAxis_->setRange(LogFloor, top);
}

qreal TDistanceChart::BarValue(int64_t count) const {
    // A logarithmic scale has no place for an empty layer: its bar stands
    // at the scale's floor, with no height (its tip and row say 0).
    if (count == 0 && logarithmic_->isChecked()) return LogFloor;
    return static_cast<qreal>(count);
}

void TDistanceChart::SetLogarithmic(bool logarithmic) {
    if (logarithmic_->isChecked() != logarithmic) {
        logarithmic_->setChecked(logarithmic);  // comes back here through toggled
        return;
    }
    QAbstractAxis* shown = logarithmic ? static_cast<QAbstractAxis*>(logAxis_) : linearAxis_;
    QAbstractAxis* hidden = logarithmic ? static_cast<QAbstractAxis*>(linearAxis_) : logAxis_;
    if (chart_->axes(Qt::Vertical).contains(shown)) return;
    // No bar may stand at 0 while the scale is logarithmic: the empty
    // layers' bars are raised before the scale changes to it, and lowered
    // after it changed back.
    if (logarithmic) SetBarValues();
    QAbstractSeries* series = chart_->series().front();
    series->detachAxis(hidden);
    chart_->removeAxis(hidden);
    chart_->addAxis(shown, Qt::AlignLeft);
    series->attachAxis(shown);
    if (!logarithmic) SetBarValues();
}

void TDistanceChart::SetBarValues() {
    for (int distance = 0; distance <= ChartGreatestDistance(); ++distance)
        bars_->replace(distance, BarValue(counts_ ? (*counts_)[static_cast<size_t>(distance)] : 0));
}

bool TDistanceChart::Logarithmic() const { return logarithmic_->isChecked(); }

void TDistanceChart::CopyCounts() {
    if (counts_) QGuiApplication::clipboard()->setText(LayerCountsText(*counts_));
}

void TDistanceChart::ShowBarTip(bool hovered, int index) {
    if (!hovered || !counts_ || index < 0 || index > ChartGreatestDistance()) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(QCursor::pos(), BarTipText(index, (*counts_)[static_cast<size_t>(index)]), this);
}

void TDistanceChart::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) Retranslate();
}

void TDistanceChart::Retranslate() {
    setWindowTitle(WindowText(ChartTitle));
    chart_->setLocale(QLocale(InterfaceLanguage() == TLanguage::English ? QLocale::English : QLocale::Russian));
    // The counts in the table, grouped as the language groups them.
    for (int distance = 0; counts_ && distance <= ChartGreatestDistance(); ++distance)
        if (QTableWidgetItem* item = table_->item(distance, 1))
            item->setText(NumberText((*counts_)[static_cast<size_t>(distance)]));
    chart_->axes(Qt::Horizontal).front()->setTitleText(WindowText(ChartDistanceAxis));
    linearAxis_->setTitleText(WindowText(ChartCountAxis));
    logAxis_->setTitleText(WindowText(ChartCountAxis));
    table_->setHorizontalHeaderLabels({WindowText(ChartDistanceColumn), WindowText(ChartCountColumn)});
    FitTableWidth();
    logarithmic_->setText(WindowText(ChartLogarithmic));
    copy_->setText(WindowText(ChartCopy));
    close_->setText(WindowText(ChartClose));
    switch (state_) {
        case TState::NoTable:
            status_->setText(WindowText(ChartNeedsTable));
            break;
        case TState::Counting:
            status_->setText(WindowText(ChartCounting));
            break;
        case TState::Counts: {
            int64_t total = 0;
            for (const int64_t count : *counts_) total += count;
            QString text = WindowText(ChartTotal).arg(NumberText(total));
            if (shownDistance_) text += QLatin1Char(' ') + WindowText(ChartShownDistance).arg(*shownDistance_);
            status_->setText(text);
            break;
        }
    }
}

}  // namespace staircase
