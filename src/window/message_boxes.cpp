#include "window/message_boxes.h"

#include <QPointer>
#include <QPushButton>

#include "window/window_texts.h"

namespace staircase {

namespace {

// Forgotten by itself when the window goes.
QPointer<QWidget>& Owner() {
    static QPointer<QWidget> owner;
    return owner;
}

}  // namespace

void SetMessageBoxOwner(QWidget* owner) { Owner() = owner; }

bool ShowConfirmationBox(const QString& question, const QString& detail) {
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(ConfirmationTitle), question,
                    QMessageBox::Yes | QMessageBox::No, Owner());
    // Below the question, not behind a button of its own: the question
    // keeps its two buttons.
    box.setInformativeText(detail);
    // The question's buttons read Yes and No whatever the interface language.
    box.button(QMessageBox::Yes)->setText(QString::fromUtf8(ConfirmationYes));
    box.button(QMessageBox::No)->setText(QString::fromUtf8(ConfirmationNo));
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

bool AskQuestion(const QString& question, const QString& detail) {
    QMessageBox box(QMessageBox::Question, WindowText(InformationTitle), question, QMessageBox::Yes | QMessageBox::No,
                    Owner());
    box.setInformativeText(detail);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

void ShowMessageBox(QMessageBox::Icon icon, const QString& text) {
    const char* title = icon == QMessageBox::Critical  ? ErrorTitle
                        : icon == QMessageBox::Warning ? WarningTitle
                                                       : InformationTitle;
    QMessageBox box(icon, WindowText(title), text, QMessageBox::Ok, Owner());
    // The text can be selected and copied (Ctrl+A, Ctrl+C), to quote an
    // error or keep a summary.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box.exec();
}

}  // namespace staircase
