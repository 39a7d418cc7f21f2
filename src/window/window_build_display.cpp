#include "window/window_build_display.h"

#include <QMetaObject>
#include <QString>

#include "window/Unit1.h"
#include "window/string_grid.h"

namespace staircase {

namespace {

// Queued calls to one object from one thread run in the order they were made.
template <typename Action>
void OnWindowThread(TForm1& form, Action action) {
    QMetaObject::invokeMethod(&form, std::move(action), Qt::QueuedConnection);
}

}  // namespace

TWindowBuildDisplay::TWindowBuildDisplay(TForm1& form) : form_(form) {}

void TWindowBuildDisplay::SetColumnWidth(int32_t column, int32_t width) {
    OnWindowThread(form_, [form = &form_, column, width] { form->StringGrid1->setColumnWidth(column, width); });
}

void TWindowBuildDisplay::SetCaption(const std::string& text) {
    OnWindowThread(form_, [form = &form_, caption = QString::fromStdString(text)] {
        form->setWindowTitle(caption);
    });
}

void TWindowBuildDisplay::DrawBoard(const TPosition& position) {
    OnWindowThread(form_, [form = &form_, position] { form->DrawReportedPosition(position); });
}

void TWindowBuildDisplay::ProcessMessages() {}

void TWindowBuildDisplay::SetCell(int32_t column, int32_t row, const std::string& text) {
    OnWindowThread(form_, [form = &form_, column, row, cell = QString::fromStdString(text)] {
        SetGridCell(*form->StringGrid1, column, row, cell);
    });
}

void TWindowBuildDisplay::Update() {
    OnWindowThread(form_, [form = &form_] { form->repaint(); });
}

}  // namespace staircase
