// The window's modal boxes: questions and messages. The window takes them as
// functions, so that tests can put their own answers in their place.
#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

namespace staircase {

// The modal Yes/No question, with a detail below it (may be empty); true
// when Yes was chosen. Tests put their own answer in its place.
using TConfirmation = std::function<bool(const QString& question, const QString& detail)>;
// A modal box with a text and an OK button.
using TMessageBox = std::function<void(QMessageBox::Icon icon, const QString& text)>;

// The window the boxes open over (none: the boxes are windows of their own).
void SetMessageBoxOwner(QWidget* owner);

// The build question, with its fixed title and buttons; the detail (what
// the build costs) stands below it in the interface language.
bool ShowConfirmationBox(const QString& question, const QString& detail = {});
// Any other question, wholly in the interface language: its title and Qt's
// own Yes and No with their keys (Alt+Д, Alt+Y).
bool AskQuestion(const QString& question, const QString& detail = {});
// The box's title says what kind of message it is, in the interface language.
void ShowMessageBox(QMessageBox::Icon icon, const QString& text);

}  // namespace staircase
