// A whole build run inside the window: its reports reach the window in
// order while the window's event loop goes on turning.
#include <QTimer>
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <regex>

#include "table/data_file.h"
#include "model/board_setups.h"
#include "model/position_index.h"
#include "window/string_grid.h"
#include "window_test_support.h"

namespace staircase {
namespace {

using testing::TScratchDirectory;
using testing::TWindowUnderTest;

// What the window showed, in the order it showed it.
struct TShown {
    enum { Caption, Cell } Kind;
    QString Text;
    int Row = 0;
    int Column = 0;
    int TicksBefore = 0;  // event-loop timer ticks seen before it
};

struct TProgress {
    int Layer;
    double Percent;
};

TProgress ParseProgress(const QString& caption) {
    static const std::regex pattern(R"(^Создание базы \((\d+)\): (\d+)[.,](\d\d)%   \d+:\d\d:\d\d$)");
    std::smatch match;
    const std::string text = caption.toStdString();
    if (!std::regex_match(text, match, pattern)) return {-1, -1};
    return {std::stoi(match[1]), std::stod(match[2].str() + "." + match[3].str())};
}

std::vector<uint8_t> ReadDataFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

TEST(WindowBuildSlow, ReportsArriveInOrderWhileTheWindowRuns) {
    TScratchDirectory directory;
    TWindowUnderTest window(true);
    TForm1& form = window.Form();

    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(20);

    std::vector<TShown> shown;
    QObject::connect(&form, &QWidget::windowTitleChanged, [&](const QString& caption) {
        shown.push_back({TShown::Caption, caption, 0, 0, ticks});
    });
    QObject::connect(form.StringGrid1->model(), &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& index) {
                         shown.push_back({TShown::Cell, index.data().toString(), index.row(),
                                          index.column(), ticks});
                     });

    ASSERT_TRUE(window.StartAndWaitUntilReady(20 * 60 * 1000));
    ASSERT_TRUE(window.Messages.empty()) << window.Messages[0].toStdString();
    ASSERT_NE(Distances, nullptr);

    // Captions: layers never go back, the percentage grows with every report.
    std::vector<TProgress> progress;
    for (const TShown& item : shown)
        if (item.Kind == TShown::Caption) progress.push_back(ParseProgress(item.Text));
    ASSERT_GT(progress.size(), 1000u);
    for (size_t k = 0; k < progress.size(); ++k) {
        ASSERT_GE(progress[k].Layer, 1) << "caption " << k;
        if (k > 0) {
            EXPECT_GE(progress[k].Layer, progress[k - 1].Layer);
            EXPECT_GT(progress[k].Percent, progress[k - 1].Percent);
        }
    }
    EXPECT_EQ(progress.front().Percent, 0.05);

    // Each statistics row comes after the captions of its pass and before
    // those of the next; the last caption, the build's end, comes after the
    // last row and names the last pass.
    int layer = 0;
    for (size_t k = 0; k < shown.size(); ++k) {
        const TShown& item = shown[k];
        if (item.Kind == TShown::Caption && k + 1 == shown.size()) {
            EXPECT_EQ(ParseProgress(item.Text).Layer, layer) << item.Text.toStdString();
        } else if (item.Kind == TShown::Caption) {
            EXPECT_GE(ParseProgress(item.Text).Layer, layer + 1) << item.Text.toStdString();
        } else if (item.Column == 1) {
            EXPECT_EQ(item.Row, layer);
            EXPECT_EQ(item.Text, QString::number(layer + 1));
            layer = item.Row + 1;
        }
    }

    // The event loop went on turning between the first and the last report.
    const auto firstCaption = std::find_if(shown.begin(), shown.end(),
                                           [](const TShown& item) { return item.Kind == TShown::Caption; });
    EXPECT_GT(shown.back().TicksBefore, firstCaption->TicksBefore);

    // The statistics rows are the counts of the table's layers.
    const std::vector<uint8_t> table = ReadDataFile(DataFilePath(directory.Path()));
    ASSERT_EQ(table.size(), static_cast<size_t>(PositionCount));
    std::array<int64_t, 256> perDistance{};
    for (uint8_t distance : table) ++perDistance[distance];
    const int greatest = *std::max_element(table.begin(), table.end());
    EXPECT_EQ(layer, greatest + 1);
    EXPECT_EQ(GridCell(*form.StringGrid1, 0, 0), QString::number(1 + perDistance[1]));
    for (int row = 1; row <= greatest; ++row)
        EXPECT_EQ(GridCell(*form.StringGrid1, 0, row), QString::number(perDistance[row + 1])) << row;
    EXPECT_EQ(form.StringGrid1->columnWidth(0), 68);
    EXPECT_EQ(form.StringGrid1->columnWidth(1), 18);
    // In the narrow columns the counts and the two-digit layers show whole.
    for (int row = 0; row <= greatest; ++row) {
        EXPECT_TRUE(testing::CellShownWhole(*form.StringGrid1, 0, row)) << row;
        EXPECT_TRUE(testing::CellShownWhole(*form.StringGrid1, 1, row)) << row;
    }

    // The caption ends at 100 % in the last pass, the one that found no
    // position; the board
    // shows the last position expanded: the greatest index at the greatest
    // distance.
    EXPECT_EQ(progress.back().Percent, 100.0);
    EXPECT_EQ(ParseProgress(form.windowTitle()).Percent, 100.0);
    const int32_t lastIndex = PositionToIndex(CurrentPosition);
    ASSERT_GE(lastIndex, 0);
    EXPECT_EQ(table[lastIndex], greatest);
    EXPECT_TRUE(std::none_of(table.begin() + lastIndex + 1, table.end(),
                             [&](uint8_t distance) { return distance == greatest; }));
    EXPECT_EQ(form.Surface(), testing::PaintedBoard(form, CurrentPosition));
    EXPECT_EQ(directory.FileNames(), std::vector<std::string>{DataFileName});

    // The moves of the start position, analysed in the columns the build
    // left, show their two-digit totals whole.
    form.ShowNewPosition(StartPosition);
    ASSERT_EQ(form.windowTitle(), QStringLiteral("14"));
    EXPECT_EQ(form.StringGrid1->columnWidth(1), 18);
    for (int row = 0; row < form.StringGrid1->model()->rowCount(); ++row) {
        ASSERT_EQ(GridCell(*form.StringGrid1, 1, row).size(), 2) << row;
        EXPECT_TRUE(testing::CellShownWhole(*form.StringGrid1, 1, row)) << row;
    }
}

}  // namespace
}  // namespace staircase
