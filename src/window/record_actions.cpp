// The record of the moves played in the window: its panel, the record on
// the clipboard and a pasted record replayed. The record itself is the
// study mid-end's.
#include <QClipboard>
#include <QGuiApplication>

#include "model/position_input.h"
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
                    if (startup_ != TStartup::Ready || !study_.GoToStep(step)) return;
                    UpdateActions();
                    ShowStep();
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
    recordPanel_->Show(study_.Record(Distances.get()), !study_.Training());
}

void TForm1::CopyRecord() {
    const TPlayRecord record = study_.Record(study_.Training() ? nullptr : Distances.get());
    QGuiApplication::clipboard()->setText(QString::fromStdString(RecordText(record)));
}

bool TForm1::ReplayRecord(const std::string& text) {
    const TRecordLines lines = SplitRecordText(text);
    if (lines.Moves.empty()) return false;
    TPosition start;
    try {
        start = ParsePositionOrIndex(std::string(lines.Start));
    } catch (const InputError&) {
        return false;
    }
    ShowNewPosition(start);
    for (size_t k = 0; k < lines.Moves.size(); ++k) {
        if (study_.PlayWrittenMove(lines.Moves[k]) == TWrittenMove::TKind::Found) continue;
        ShowMessage(QMessageBox::Warning, WindowText(BadRecordMove)
                                              .arg(k + 1)
                                              .arg(QString::fromUtf8(lines.Moves[k].data(),
                                                                     static_cast<qsizetype>(lines.Moves[k].size()))));
        break;
    }
    UpdateActions();
    ShowStep();
    return true;
}

}  // namespace staircase
