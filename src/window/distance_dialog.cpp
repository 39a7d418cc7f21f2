/*
 * Asks for a distance and lets the dialog be accepted only with a usable one. Distance() is the
 * single judge of what is typed: Check() uses it at each change to switch OK and word the problem,
 * and the accepted signal asks it once more before closing. The caller reads the result from the
 * same method.
 */
#include "window/distance_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "window/window_texts.h"

namespace staircase {

TDistanceDialog::TDistanceDialog(QWidget* owner, int offered) : QDialog(owner) {
    setWindowTitle(WindowText(RandomPuzzleTitle));
    auto* question = new QLabel(WindowText(RandomPuzzleQuestion), this);
    field_ = new QLineEdit(QString::number(offered), this);
    // Digits only, a few more than a distance has, so that a number too
    // large shows as typed and is answered, not cut short.
    field_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), field_));
    field_->selectAll();
    question->setBuddy(field_);
    problem_ = new QLabel(this);
    problem_->setWordWrap(true);
    QPalette warning = problem_->palette();
    warning.setColor(QPalette::WindowText, QColor(180, 0, 0));
    problem_->setPalette(warning);
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Asked again here, so that accepting never rests on the button's state alone.
    connect(buttons_, &QDialogButtonBox::accepted, this, [this] {
        if (Distance()) accept();
    });
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(field_, &QLineEdit::textChanged, this, [this] { Check(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(question);
    layout->addWidget(field_);
    layout->addWidget(problem_);
    layout->addWidget(buttons_);
    // The signal reports later changes only; the number offered at the start has to be checked by
    // hand.
    Check();
}

// Empty text fails the conversion and 0 fails the range, so both give nothing. Leading zeros do no
// harm: "007" is 7.
std::optional<int> TDistanceDialog::Distance() const {
    bool number = false;
    const int distance = field_->text().toInt(&number);
    if (!number || distance < 1 || distance > RandomPuzzleMaxDistance) return std::nullopt;
    return distance;
}

QPushButton* TDistanceDialog::OkButton() const { return buttons_->button(QDialogButtonBox::Ok); }

void TDistanceDialog::Check() {
    const bool good = Distance().has_value();
    OkButton()->setEnabled(good);
    const QString typed = field_->text();
    problem_->setText(good ? QString()
                      : typed.isEmpty() ? WindowText(RandomPuzzleNoDistance)
                                        : WindowText(RandomPuzzleOutOfRange).arg(typed));
    // A hidden label takes no room in the layout, so the space for the problem appears only with
    // it.
    problem_->setVisible(!good);
}

}  // namespace staircase
