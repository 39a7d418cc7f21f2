// The record of the moves played in the window: its panel, the record on
// the clipboard and a pasted record replayed. The record itself is the
// study mid-end's.
#include <QClipboard>
#include <QGuiApplication>

#include "study/record_text.h"
#include "window/Unit1.h"
#include "window/frame_placement.h"
#include "window/record_panel.h"
#include "window/window_texts.h"

namespace staircase {

void TForm1::ShowRecordPanel(bool shown) {
    if (!recordPanel_) {
        recordPanel_ = new TRecordPanel(
            this,
            [this](size_t step) {
                Guarded([this, step] {
                    StopBestLine();
                    if (startup_ != TStartup::Ready) return;
                    ShowChange(study_.GoToStep(step));
                });
            },
            [this] { Guarded([this] { CopyRecord(); }); });
        // Placed when first shown and once more when its frame is known;
        // later it stays where the user leaves it.
        PlaceWhenFramed(*recordPanel_, [this] { PlaceBeside(*recordPanel_); });
    }
    menu_.Record->setChecked(shown);
    recordPanel_->setVisible(shown);
    settings_.RecordShown = shown;
    SaveSettings();
    RefreshRecord();
}

void TForm1::RestoreRecordPanel() {
    if (settings_.RecordShown) ShowRecordPanel(true);
}

void TForm1::RefreshRecord() {
    if (!recordPanel_ || !recordPanel_->isVisible()) return;
    // Training hides the distances; the marks of the moves stay.
    recordPanel_->Show(study_.Record(), !study_.Training());
}

void TForm1::CopyRecord() {
    const TPlayRecord record = study_.Record(!study_.Training());
    QGuiApplication::clipboard()->setText(QString::fromStdString(RecordText(record)));
}

bool TForm1::ReplayRecord(const std::string& text) {
    const TStudy::TReplay replay = study_.ReplayRecord(text);
    if (!replay.IsRecord) return false;
    // The board shows the record as far as it goes before the box says why
    // it stops there.
    ShowChange(replay.Changed);
    if (replay.BadMove)
        ShowMessage(QMessageBox::Warning,
                    WindowText(BadRecordMove).arg(*replay.BadMove).arg(QString::fromStdString(replay.BadMoveText)));
    return true;
}

}  // namespace staircase
