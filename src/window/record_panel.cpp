/*
 * Shows a record as a table in a tool window, with a row for the starting position and one for
 * each move, and turns a click on a row into a step to go to. Show fills the rows and steps_
 * together, so that steps_[row] is the step that row stands for; the click handler relies on this
 * match. The fixed texts are set in Retranslate, at construction and again at each change of
 * language.
 */
#include "window/record_panel.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "window/string_grid.h"
#include "window/total_colours.h"
#include "window/window_texts.h"

namespace staircase {

namespace {

constexpr const char* RecordTitle = QT_TRANSLATE_NOOP("staircase", "Запись ходов");
constexpr const char* MoveHeader = QT_TRANSLATE_NOOP("staircase", "Ход");
constexpr const char* ToHouseHeader = QT_TRANSLATE_NOOP("staircase", "До дома");
constexpr const char* CopyRecordButton = QT_TRANSLATE_NOOP("staircase", "Копировать запись");
// The first row: the position the record starts from.
constexpr const char* RecordStart = QT_TRANSLATE_NOOP("staircase", "начало");

}  // namespace

TRecordPanel::TRecordPanel(QWidget* owner, std::function<void(size_t)> goToStep, std::function<void()> copy)
    : QWidget(owner, Qt::Tool) {
    table_ = new QTableWidget(0, 3, this);
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The number and the distance as wide as they need, the path the rest,
    // on one line.
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    table_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    table_->setWordWrap(false);
    copy_ = new QPushButton(this);
    // Needs both the table and the button, so it comes after they are made.
    Retranslate();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addWidget(copy_);
    resize(260, 320);
    connect(copy_, &QPushButton::clicked, this, [copy = std::move(copy)] { copy(); });
    connect(table_, &QTableWidget::cellClicked, this, [this, goToStep = std::move(goToStep)](int row, int) {
        if (!filling_ && row >= 0 && row < static_cast<int>(steps_.size())) goToStep(steps_[static_cast<size_t>(row)]);
    });
}

void TRecordPanel::Show(const TPlayRecord& record, bool showDistances) {
    filling_ = true;
    // Keeps the table from sending signals until Show returns. The model's own signals still reach
    // the view, so it redraws.
    const QSignalBlocker blocker(table_);
    // One row more than the moves: three moves make four rows, and row k shows Moves[k - 1].
    const int rows = static_cast<int>(record.Moves.size()) + 1;
    table_->setRowCount(rows);
    steps_.assign(1, record.StartStep);
    // The table takes ownership of each cell and deletes the one it replaces.
    table_->setItem(0, 0, ReadOnlyCell(QString()));
    table_->setItem(0, 1, ReadOnlyCell(WindowText(RecordStart)));
    table_->setItem(0, 2, ReadOnlyCell(QString()));
    for (int k = 1; k < rows; ++k) {
        const TRecordEntry& entry = record.Moves[static_cast<size_t>(k - 1)];
        steps_.push_back(entry.Step);
        table_->setItem(k, 0, ReadOnlyCell(QString::number(entry.Number)));
        table_->setItem(k, 1, ReadOnlyCell(QString::fromStdString(PathText(entry.Path))));
        auto* distance = ReadOnlyCell(showDistances && record.Graded ? QString::number(entry.DistanceAfter) : QString());
        // The colour stays even when the distance is hidden. Costs above 2 share the colour of 2,
        // so a cost of 5 looks like 2; an ungraded record gets no colour.
        if (record.Graded) distance->setBackground(TotalBrush(entry.Cost > 2 ? 2 : entry.Cost));
        table_->setItem(k, 2, distance);
    }
    // Current counts moves from 0 and row 0 is the start, so Current 2 selects row 3; without a
    // current move the start row is selected.
    const int current = record.Current ? static_cast<int>(*record.Current) + 1 : 0;
    table_->selectRow(current);
    table_->scrollToItem(table_->item(current, 0));
    filling_ = false;
}

void TRecordPanel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) Retranslate();
}

void TRecordPanel::Retranslate() {
    setWindowTitle(WindowText(RecordTitle));
    table_->setHorizontalHeaderLabels({QStringLiteral("№"), WindowText(MoveHeader), WindowText(ToHouseHeader)});
    copy_->setText(WindowText(CopyRecordButton));
    // During construction the table has no rows and item() gives null. Later the start row is
    // known by its empty number cell; the move rows hold no words to translate.
    if (QTableWidgetItem* start = table_->item(0, 1); start && table_->item(0, 0)->text().isEmpty())
        start->setText(WindowText(RecordStart));
}

}  // namespace staircase
