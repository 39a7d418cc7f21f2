/*
 * Builds the whole help window in its constructor; title and text are looked up through WindowText
 * at that moment, and nothing here looks them up again.
 */
#include "window/help_dialog.h"

#include <QDialogButtonBox>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "window/window_texts.h"

namespace staircase {

THelpDialog::THelpDialog(QWidget* owner) : QDialog(owner) {
    setWindowTitle(WindowText(HelpTitle));
    text_ = new QTextBrowser(this);
    text_->setPlainText(WindowText(HelpText));
    // Small enough for any screen; the text scrolls inside.
    text_->setMinimumSize(200, 120);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    // Stretch 1 gives spare height to the text, not the buttons.
    layout->addWidget(text_, 1);
    layout->addWidget(buttons);
    setSizeGripEnabled(true);
    resize(520, 440);
}

}  // namespace staircase
