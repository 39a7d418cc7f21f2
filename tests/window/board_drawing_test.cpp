// The board's pixels against the coordinates the window is drawn to.
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <gtest/gtest.h>

#include "window/board_drawing.h"
#include "window/canvas.h"

namespace staircase {
namespace {

// A colour the drawing never uses, so that untouched pixels stand out.
const QColor Untouched(255, 0, 255);
// Short names for the drawing's own colours, so the expectations follow if a colour is changed
// there.
const QColor Light = LightSquareColor;
const QColor Outline = BoardOutlineColor;
const QColor Red = HouseOutlineColor;
const QColor Brown = PieceColor;

// Without antialiasing a glyph pixel has exactly the font colour and the rest exactly the
// background, which the tests that count pixels by exact colour depend on. The size is in pixels,
// so it does not vary with the screen's resolution.
QFont TestFont() {
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(11);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// Draws a position once, on construction, and keeps the image for reading. Surface must stay
// declared before Canvas, since members are initialised in that order and Canvas is built on
// Surface.
struct TBoardPicture {
    QImage Surface{400, 285, QImage::Format_RGB32};
    TCanvas Canvas{Surface, TestFont()};

    explicit TBoardPicture(const TPosition& position, int left = 10, int top = 10, int cellSize = 40) {
        // The fill has to come before the drawing: whatever still has this colour afterwards was
        // not painted by DrawBoard.
        Surface.fill(Untouched);
        Canvas.FontColor = Qt::black;
        DrawBoard(Canvas, left, top, cellSize, position);
    }
    QColor At(int x, int y) const { return Surface.pixelColor(x, y); }
};

// Starts from EmptyBoard, so cells not listed keep its contents, sentinels included.
TPosition WithPieces(std::initializer_list<int32_t> cells) {
    TPosition position = EmptyBoard;
    for (int32_t cell : cells) position[cell] = Piece;
    return position;
}

// One pixel of the empty board at the default place, left and top 10 with cells of 40, and the
// colour it must have.
struct TPixelCase {
    const char* What;
    int X;
    int Y;
    QColor Expected;
};

// GoogleTest finds this overload by argument type and prints the case's description instead of its
// raw bytes.
void PrintTo(const TPixelCase& pixel, std::ostream* out) { *out << pixel.What; }

class EmptyBoardPixels : public ::testing::TestWithParam<TPixelCase> {};

TEST_P(EmptyBoardPixels, MatchTheBoardGeometry) {
    const TBoardPicture picture(EmptyBoard);
    const TPixelCase& pixel = GetParam();
    EXPECT_EQ(picture.At(pixel.X, pixel.Y), pixel.Expected)
        << pixel.What << " at " << pixel.X << "," << pixel.Y;
}

// Rectangles exclude their right and bottom edges, so one from 10 to 51 paints columns 10 to 50.
// As squares start every 40 pixels, column 50 is both c3's right and d3's left outline. Dark
// squares are expected in the outline colour itself.
INSTANTIATE_TEST_SUITE_P(
    Board, EmptyBoardPixels,
    ::testing::Values(
        // c3 is the rectangle (10, 210, 51, 251): light, outline on 10 and 50.
        TPixelCase{"c3 outline top-left", 10, 210, Outline},
        TPixelCase{"c3 outline bottom-right", 50, 249, Outline},
        TPixelCase{"c3 inside", 11, 211, Light},
        TPixelCase{"c3 inside bottom-right", 49, 249, Light},
        TPixelCase{"d3 is dark", 70, 230, Outline},
        TPixelCase{"c4 is dark", 30, 190, Outline},
        // h8 is the rectangle (210, 10, 251, 51), under the house outline.
        TPixelCase{"h8 inside", 211, 11, Light},
        TPixelCase{"h8 inside bottom-right", 249, 49, Light},
        TPixelCase{"h8 left outline", 210, 30, Outline},
        TPixelCase{"h8 bottom outline", 230, 50, Outline},
        // Frame: left and top one pixel outside the squares.
        TPixelCase{"frame bottom-left", 9, 250, Outline},
        TPixelCase{"frame bottom-right", 250, 250, Outline},
        TPixelCase{"frame top-left", 9, 9, Outline},
        TPixelCase{"frame top-right", 250, 9, Outline},
        TPixelCase{"frame left", 9, 100, Outline},
        TPixelCase{"frame top", 100, 9, Outline},
        TPixelCase{"outside the frame", 8, 8, Untouched},
        TPixelCase{"outside the frame bottom-right", 251, 251, Untouched},
        // House outline (90,10) (90,50) (130,50) ... (250,170) (250,10).
        TPixelCase{"house top", 150, 10, Red},
        TPixelCase{"house start", 90, 10, Red},
        TPixelCase{"house e8 left side", 90, 30, Red},
        TPixelCase{"house corner below e8", 90, 50, Red},
        TPixelCase{"house below e8", 110, 50, Red},
        TPixelCase{"house f7 left side", 130, 70, Red},
        TPixelCase{"house below h5", 230, 170, Red},
        TPixelCase{"house right side", 250, 100, Red},
        TPixelCase{"house bottom-right corner", 250, 170, Red},
        TPixelCase{"no red below the e8 corner", 90, 51, Outline},
        TPixelCase{"no red below h5", 250, 171, Outline},
        TPixelCase{"no red left of the house top", 89, 10, Outline}));

// The inset is a whole number of pixels: 40 / 8 = 5 puts c3's disc from 10 + 5 = 15 to 50 - 5 =
// 45, the end excluded, so its last column is 44. Pixels 14 and 15 on the middle row test both
// sides of that edge.
TEST(BoardDrawing, DiscIsInsetByAnEighthOfTheCell) {
    // Cell 1 is c3 and cell 41 is h8, opposite corners of the board.
    const TBoardPicture picture(WithPieces({1, 41}));
    // c3's disc is the ellipse (15, 215, 45, 245): outline on 15 and 44.
    EXPECT_EQ(picture.At(30, 230), Brown);
    EXPECT_EQ(picture.At(15, 230), Outline);
    EXPECT_EQ(picture.At(14, 230), Light);
    EXPECT_EQ(picture.At(30, 215), Outline);
    EXPECT_EQ(picture.At(30, 214), Light);
    EXPECT_EQ(picture.At(16, 216), Light) << "corner of the box stays the square's";
    // h8's disc is the ellipse (215, 15, 245, 45).
    EXPECT_EQ(picture.At(230, 30), Brown);
    EXPECT_EQ(picture.At(214, 30), Light);
    EXPECT_EQ(picture.At(215, 30), Outline);

    // 20 / 8 is 2.5 and is cut to 2, so this size shows the rounding, which 40 cannot. Row 110 is
    // the middle of c3, whose square begins at 5 * 20 = 100.
    const TBoardPicture small(WithPieces({1}), 0, 0, 20);
    // Cell size 20 gives an inset of 2: c3's disc is (2, 102, 18, 118).
    EXPECT_EQ(small.At(2, 110), Outline);
    EXPECT_EQ(small.At(1, 110), Light);
    EXPECT_EQ(small.At(10, 110), Brown);
}

TEST(BoardDrawing, SentinelCellsAreNeverDrawn) {
    // Cells are numbered seven to a row, six squares and then a sentinel: 1 to 6 are c3 to h3, 7
    // is a sentinel, and 8 is c4. Comparing whole images shows that a piece there leaves no mark
    // anywhere, not even off the board.
    TPosition withSentinelPieces = EmptyBoard;
    for (int32_t sentinel : {7, 14, 21, 28, 35}) withSentinelPieces[sentinel] = Piece;
    EXPECT_EQ(TBoardPicture(withSentinelPieces).Surface, TBoardPicture(EmptyBoard).Surface);
    EXPECT_EQ(TBoardPicture(TPosition{}).Surface, TBoardPicture(EmptyBoard).Surface);
}

// Counts the pixels of a colour inside a box of the given size.
int CountColour(const QImage& image, int x, int y, int width, int height, const QColor& colour) {
    // The box is half open: x + width and y + height are not counted, so a box filled with one
    // colour gives exactly width * height.
    int count = 0;
    for (int py = y; py < y + height; ++py)
        for (int px = x; px < x + width; ++px)
            if (image.pixelColor(px, py) == colour) ++count;
    return count;
}

// A label and the top-left corner of its text, not its centre or baseline.
struct TLabelCase {
    const char* Text;
    int X;
    int Y;
};

class BoardLabels : public ::testing::TestWithParam<TLabelCase> {};

TEST_P(BoardLabels, StandOnButtonFaceAtTheirPlace) {
    const TBoardPicture picture(EmptyBoard);
    const TLabelCase& label = GetParam();
    // The same font as the canvas is measured, so width and height describe the cell that the
    // drawn text takes up.
    const QFontMetrics metrics(TestFont());
    const int width = metrics.horizontalAdvance(QString::fromUtf8(label.Text));
    const int height = metrics.height();
    // The text's cell is covered: button face with black glyph pixels in it,
    // and nothing of it outside to the left or above.
    EXPECT_EQ(picture.At(label.X, label.Y), ButtonFaceColor());
    EXPECT_EQ(CountColour(picture.Surface, label.X, label.Y, width, height, Untouched), 0);
    EXPECT_GT(CountColour(picture.Surface, label.X, label.Y, width, height, Qt::black), 0);
    // The two counts adding up to the whole area proves that no third colour occurs in the cell,
    // such as a blended edge or part of the frame.
    EXPECT_EQ(CountColour(picture.Surface, label.X, label.Y, width, height, ButtonFaceColor()) +
                  CountColour(picture.Surface, label.X, label.Y, width, height, Qt::black),
              width * height);
    EXPECT_EQ(picture.At(label.X - 1, label.Y + height / 2), Untouched);
    EXPECT_EQ(picture.At(label.X + width / 2, label.Y - 1), Untouched);
}

// Labels keep the squares' spacing of 40. The rank digits start at y = 20 for rank 8, so rank 3,
// five rows lower, is at 20 + 5 * 40 = 220. The file letters start at x = 25 for c, so h is at 25
// + 5 * 40 = 225.
INSTANTIATE_TEST_SUITE_P(Board, BoardLabels,
                         ::testing::Values(TLabelCase{"8", 255, 20}, TLabelCase{"7", 255, 60},
                                           TLabelCase{"3", 255, 220}, TLabelCase{"c", 25, 255},
                                           TLabelCase{"e", 105, 255}, TLabelCase{"h", 225, 255}));

// Drawing changes the canvas's colours on the way, and callers rely on finding their own again.
// The colours set here are unlike those the board is drawn in, so one left behind would show.
TEST(BoardDrawing, RestoresPenAndBrushAndKeepsFontColour) {
    QImage surface(400, 285, QImage::Format_RGB32);
    TCanvas canvas(surface, TestFont());
    canvas.PenColor = QColor(1, 2, 3);
    canvas.BrushColor = QColor(4, 5, 6);
    canvas.FontColor = QColor(7, 8, 9);
    DrawBoard(canvas, 10, 10, 40, GoalPosition);
    EXPECT_EQ(canvas.PenColor, QColor(1, 2, 3));
    EXPECT_EQ(canvas.BrushColor, QColor(4, 5, 6));
    EXPECT_EQ(canvas.FontColor, QColor(7, 8, 9));

    DrawPieceNumber(canvas, 41, 12);
    EXPECT_EQ(canvas.BrushColor, QColor(4, 5, 6));
    EXPECT_EQ(canvas.FontColor, QColor(7, 8, 9));
}

// A number on a piece: the cell it stands on, the value, and where its text must begin.
struct TNumberCase {
    int Cell;
    int Value;
    int X;  // the text's top-left corner
    int Y;
};

class PieceNumbers : public ::testing::TestWithParam<TNumberCase> {};

TEST_P(PieceNumbers, AreWhiteOnTheDisc) {
    const TNumberCase& number = GetParam();
    TBoardPicture picture(WithPieces({number.Cell}));
    // Keeps the board as it was before the number, for the pixel by pixel comparison at the end.
    const QImage before = picture.Surface;
    // No board origin or cell size is passed, so the number lands correctly only on a board drawn
    // with TBoardPicture's defaults.
    DrawPieceNumber(picture.Canvas, number.Cell, number.Value);

    const QFontMetrics metrics(TestFont());
    const int width = metrics.horizontalAdvance(QString::number(number.Value));
    const int height = metrics.height();
    const QColor White = PieceNumberColor;
    // The corner of the text's cell shows its background, which must match the disc so that no box
    // is visible around the digits.
    EXPECT_EQ(picture.At(number.X, number.Y), Brown);
    EXPECT_GT(CountColour(picture.Surface, number.X, number.Y, width, height, White), 0);
    EXPECT_EQ(CountColour(picture.Surface, number.X, number.Y, width, height, Brown) +
                  CountColour(picture.Surface, number.X, number.Y, width, height, White),
              width * height);
    // Nothing outside the text's cell changes.
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x) {
            const bool inCell = x >= number.X && x < number.X + width && y >= number.Y &&
                                y < number.Y + height;
            if (!inCell) {
                // ASSERT ends the test at the first changed pixel; EXPECT could report up to 400 *
                // 285 = 114,000 of them.
                ASSERT_EQ(picture.At(x, y), before.pixelColor(x, y)) << x << "," << y;
            }
        }
}

// The text is centred, so its start depends on its width: on c3, whose centre is (30, 230), one
// digit begins at x = 26 and two at 23. Cell 20 is h5, five columns right of c3 and two rows above
// it: 26 + 200 = 226 and 223 - 80 = 143.
INSTANTIATE_TEST_SUITE_P(Board, PieceNumbers,
                         ::testing::Values(TNumberCase{1, 7, 26, 223}, TNumberCase{1, 12, 23, 223},
                                           TNumberCase{41, 12, 223, 23}, TNumberCase{41, 3, 226, 23},
                                           TNumberCase{20, 9, 226, 143}));

}  // namespace
}  // namespace staircase
