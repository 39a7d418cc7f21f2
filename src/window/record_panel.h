// The record of the moves played since the position was last set up, in a
// small window of its own beside the main one: number, full path, distance
// after the move and its mark in the colours of the totals; the row of the
// shown step highlighted. Clicking a row asks for that step; a button copies
// the record as text. Hidden until asked for.
#pragma once

#include <QEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>
#include <functional>

#include "study/training.h"

namespace staircase {

class TRecordPanel : public QWidget {
public:
    // `goToStep` shows a history step, `copy` puts the record on the clipboard.
    TRecordPanel(QWidget* owner, std::function<void(size_t step)> goToStep, std::function<void()> copy);

    // Shows a record; without distances (no table, or training, which hides
    // them) the distance column stays empty, the marks stay.
    void Show(const TPlayRecord& record, bool showDistances);

    QTableWidget* Table() const { return table_; }

protected:
    // Words the title, the headers and the button anew when the interface
    // language changes.
    void changeEvent(QEvent* event) override;

private:
    void Retranslate();

    QTableWidget* table_ = nullptr;
    QPushButton* copy_ = nullptr;
    std::vector<size_t> steps_;  // the history step of each row
    bool filling_ = false;
};

}  // namespace staircase
