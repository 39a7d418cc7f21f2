#include "window_test_support.h"

#include <random>

#include "window/board_drawing.h"

namespace staircase::testing {

TScratchDirectory::TScratchDirectory() : previous_(std::filesystem::current_path()) {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() /
            ("staircase-window-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(path_);
    std::filesystem::current_path(path_);
}

TScratchDirectory::~TScratchDirectory() {
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> TScratchDirectory::FileNames() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
        names.push_back(entry.path().filename().string());
    return names;
}

TWindowUnderTest::TWindowUnderTest(bool answer) {
    form_ = std::make_unique<TForm1>(
        [this, answer](const QString& question) {
            Questions.push_back(question);
            return answer;
        },
        [this](QMessageBox::Icon, const QString& text) { Messages.push_back(text); });
    QObject::connect(form_.get(), &QWidget::windowTitleChanged,
                     [this](const QString& caption) { Captions.push_back(caption); });
}

bool TWindowUnderTest::StartAndWaitUntilReady(int timeoutMs) {
    form_->show();
    return WaitUntilReady(timeoutMs);
}

bool TWindowUnderTest::WaitUntilReady(int timeoutMs) {
    return QTest::qWaitFor([this] { return form_->Startup() == TStartup::Ready; }, timeoutMs);
}

void Press(TForm1& form, int x, int y) { QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(x, y)); }

QImage PaintedBoard(TForm1& form, const TPosition& position, const Analysis* analysis) {
    QImage image(form.Surface().size(), QImage::Format_RGB32);
    image.fill(ButtonFaceColor());
    TCanvas canvas(image, form.Canvas().Font());
    canvas.FontColor = form.Canvas().FontColor;
    DrawBoard(canvas, BoardLeft, BoardTop, BoardCellSize, position);
    if (analysis)
        for (int32_t cell = FirstPlayableCell; cell <= LastPlayableCell; ++cell)
            if (IsPlayableCell(cell) && position[cell] == Piece && analysis->PieceBest[cell] < NoBest)
                DrawPieceNumber(canvas, cell, analysis->PieceBest[cell]);
    return image;
}

}  // namespace staircase::testing
