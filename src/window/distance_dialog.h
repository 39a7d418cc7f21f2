// The random puzzle's question: the distance to the house, from 1 to 16.
// What is typed stays as it was typed: a number outside the range, or none,
// is said below the field and OK is off until it is mended, so that "20"
// is never taken for 2.
#pragma once

#include <QDialog>
#include <optional>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace staircase {

class TDistanceDialog : public QDialog {
public:
    // `offered` is in the field at first, selected.
    TDistanceDialog(QWidget* owner, int offered);

    // The distance typed, when it is one the puzzle can take.
    std::optional<int> Distance() const;

    QLineEdit* Field() const { return field_; }
    QLabel* Problem() const { return problem_; }
    QPushButton* OkButton() const;

private:
    void Check();

    QLineEdit* field_ = nullptr;
    QLabel* problem_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};

}  // namespace staircase
