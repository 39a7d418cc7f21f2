// The page of rules and keys (Справка → Правила и клавиши, F1): the text
// in the interface language in a field that scrolls, in a window that can
// be made larger or smaller, so that it fits any screen.
#pragma once

#include <QDialog>

class QTextBrowser;

namespace staircase {

class THelpDialog : public QDialog {
public:
    explicit THelpDialog(QWidget* owner);

    QTextBrowser* Text() const { return text_; }

private:
    QTextBrowser* text_ = nullptr;
};

}  // namespace staircase
