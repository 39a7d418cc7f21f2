/*
 * A dialog that shows one set of counts twice, as bars and as a table, with a status line above.
 * Its state, counts and shown distance are the source of all it displays: the Show methods set
 * them, then FillTable or a recolouring brings the bars and cells up to date, and Retranslate
 * writes the texts. A change of language runs Retranslate alone, which rebuilds the wording from
 * the same three values. Clicks on bars come back from TDistanceBars and are passed on only for
 * distances that have positions.
 */
#include "window/distance_chart.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "table/table_bytes.h"
#include "window/chart_texts.h"
#include "window/distance_bars.h"
#include "window/counted_words.h"
#include "window/interface_language.h"
#include "window/string_grid.h"
#include "window/window_texts.h"

namespace staircase {

namespace {

// The shown position's row: the red of its bar.
const QColor ShownBarColor(200, 40, 40);

QTableWidgetItem* Cell(const QString& text) {
    QTableWidgetItem* item = ReadOnlyCell(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

}  // namespace

int32_t ChartGreatestDistance() { return MaxTableDistance; }

// The lowest marker of the text takes the distance, the next one the count with its word.
QString BarTipText(int32_t distance, int64_t count) {
    return WindowText(ChartBarTip).arg(QString::number(distance), CountedText(count, PositionsWords));
}

// The numbers are plain digits, not grouped as in the table, so that they can be pasted elsewhere
// as numbers. A count of 1 at distance 0 gives "0", a tab, "1" and a line end.
QString LayerCountsText(const LayerSizes& counts) {
    QString text;
    for (int32_t distance = 0; distance <= ChartGreatestDistance(); ++distance)
        text += QStringLiteral("%1\t%2\n").arg(distance).arg(counts[static_cast<size_t>(distance)]);
    return text;
}

TDistanceChart::TDistanceChart(QWidget* owner) : QDialog(owner) {
    const int bars = ChartGreatestDistance() + 1;
    plot_ = new TDistanceBars(this);
    plot_->OnBarClicked([this](int32_t distance) {
        // barClicked_ is looked up at the time of the click, so OnBarClicked may be called long
        // after construction.
        if (barClicked_ && counts_ && (*counts_)[static_cast<size_t>(distance)] > 0) barClicked_(distance);
    });

    table_ = new QTableWidget(bars, 2, this);
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    status_ = new QLabel(this);
    status_->setWordWrap(true);
    logarithmic_ = new QCheckBox(this);
    // A click by the user and a call of SetLogarithmic both reach the plot by this way.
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
    // Only the plot stretches; the table keeps the width FitTableWidth gives it.
    panes->addWidget(plot_, 1);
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

    // Needs the widgets above to exist already, since both calls write to nearly all of them.
    Retranslate();
    ShowNoTable();
    resize(760, 440);
}

void TDistanceChart::ShowNoTable() { ShowWithoutCounts(TState::NoTable); }

void TDistanceChart::ShowCounting() { ShowWithoutCounts(TState::Counting); }

// The counts are dropped before FillTable, which reads them: it then empties the cells and the
// plot and turns Copy off.
void TDistanceChart::ShowWithoutCounts(TState state) {
    state_ = state;
    counts_.reset();
    shownDistance_.reset();
    FillTable();
    Retranslate();
}

void TDistanceChart::ShowCounts(const LayerSizes& counts, std::optional<int32_t> shownDistance) {
    // The distance picks a bar and a row, so one outside the chart is treated as none.
    if (shownDistance && (*shownDistance < 0 || *shownDistance > ChartGreatestDistance())) shownDistance.reset();
    // Must be worked out before the members are overwritten. When it holds, the cells exist
    // already and need only new colours.
    const bool same = state_ == TState::Counts && counts_ == counts;
    state_ = TState::Counts;
    counts_ = counts;
    shownDistance_ = shownDistance;
    if (same) {
        // Only the shown position changed: its bar and row.
        plot_->Show(counts_, shownDistance_);
        // An empty brush gives a cell its default colour back, which clears the row that was red
        // before.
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
    // Deletes the cells but keeps the headers and the number of rows, so without counts the table
    // stands empty at its usual length.
    table_->clearContents();
    plot_->Show(counts_, shownDistance_);
    for (int distance = 0; counts_ && distance < bars; ++distance) {
        const int64_t count = (*counts_)[static_cast<size_t>(distance)];
        QTableWidgetItem* cells[] = {Cell(QString::number(distance)), Cell(NumberText(count))};
        for (int column = 0; column < 2; ++column) {
            if (distance == shownDistance_) cells[column]->setForeground(ShownBarColor);
            // The table owns the cell from here on and deletes it at the next clearContents.
            table_->setItem(distance, column, cells[column]);
        }
    }
    copy_->setEnabled(counts_.has_value());
    FitTableWidth();
}

void TDistanceChart::FitTableWidth() {
    // As wide as its columns: every count whole, without a scroll bar across.
    table_->resizeColumnsToContents();
    // The scroll bar's width is set aside even while it is hidden. Columns of 60 and 90, a scroll
    // bar of 16 and a frame of 1 make 150 + 16 + 2 = 168.
    table_->setFixedWidth(table_->horizontalHeader()->length() + table_->verticalScrollBar()->sizeHint().width() +
                          2 * table_->frameWidth());
}

// The check box is the one place where the setting is kept. If it differs, setting it emits
// toggled, which calls this method again; now the two agree and the plot is told.
void TDistanceChart::SetLogarithmic(bool logarithmic) {
    if (logarithmic_->isChecked() != logarithmic) {
        logarithmic_->setChecked(logarithmic);  // comes back here through toggled
        return;
    }
    plot_->SetLogarithmic(logarithmic);
}

bool TDistanceChart::Logarithmic() const { return logarithmic_->isChecked(); }

void TDistanceChart::OnBarClicked(std::function<void(int32_t distance)> clicked) { barClicked_ = std::move(clicked); }

void TDistanceChart::CopyCounts() {
    // Ctrl+C works even while the Copy button is off, so the check is needed here; without counts
    // the clipboard keeps what it had.
    if (counts_) QGuiApplication::clipboard()->setText(LayerCountsText(*counts_));
}

void TDistanceChart::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) Retranslate();
}

// Works in any state and may be run repeatedly: it only replaces texts, and cells that do not
// exist are passed over.
void TDistanceChart::Retranslate() {
    setWindowTitle(WindowText(ChartTitle));
    // The functions ask for their texts when called, so a tooltip is worded in the language of
    // that moment.
    plot_->SetTexts({WindowText(ChartDistanceAxis), WindowText(ChartCountAxis), [](int64_t count) { return NumberText(count); },
                     [](int32_t distance, int64_t count) { return BarTipText(distance, count); }});
    plot_->setToolTip(QString());
    // The counts in the table, grouped as the language groups them.
    for (int distance = 0; counts_ && distance <= ChartGreatestDistance(); ++distance)
        if (QTableWidgetItem* item = table_->item(distance, 1))
            item->setText(NumberText((*counts_)[static_cast<size_t>(distance)]));
    table_->setHorizontalHeaderLabels({WindowText(ChartDistanceColumn), WindowText(ChartCountColumn)});
    // After the cells and the headers, as either can change the width of a column.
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
            // counts_ is set here without a check: this state is entered only in ShowCounts, which
            // stores the counts with it, and ShowWithoutCounts leaves it as it drops them.
            for (const int64_t count : *counts_) total += count;
            QString text = WindowText(ChartTotal).arg(NumberText(total));
            if (shownDistance_) text += QLatin1Char(' ') + WindowText(ChartShownDistance).arg(*shownDistance_);
            status_->setText(text);
            break;
        }
    }
}

}  // namespace staircase
