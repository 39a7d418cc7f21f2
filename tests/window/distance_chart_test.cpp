// The distances chart on a small table: its bars and its table are the
// table's layer counts, the shown position's bar is coloured (never in
// training), and Ctrl+C and the Copy button give the counts as text.
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <gtest/gtest.h>

#include "analysis/layer_sizes.h"
#include "window/chart_texts.h"
#include "window/counted_words.h"
#include "window/distance_bars.h"
#include "window/distance_chart.h"
#include "window/interface_language.h"
#include "window/layer_count.h"
#include "window/main_menu.h"
#include "window/window_texts.h"
#include "window_test_support.h"

namespace staircase {
namespace {

using testing::PositionAtDistance;

class DistanceChart : public testing::WindowTest {
protected:
    void SetUp() override { ASSERT_TRUE(window.StartAndWaitUntilReady()); }
    // The count reads the table: it must be over before the table goes.
    void TearDown() override {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form.LayerCount().Counting(); }, 30'000));
        form.ReplaceTable(nullptr);
    }

    // Opens the chart and waits for its counts.
    TDistanceChart& OpenChart() {
        form.Menu().DistanceChart->trigger();
        TDistanceChart* chart = form.DistanceChart();
        EXPECT_NE(chart, nullptr);
        EXPECT_TRUE(chart->isVisible());
        EXPECT_TRUE(QTest::qWaitFor([&] { return chart->Counts().has_value(); }, 30'000));
        return *chart;
    }

    std::vector<int32_t> SelectedBars(const TDistanceChart& chart) {
        std::vector<int32_t> selected;
        if (const std::optional<int32_t> shown = chart.Plot()->Shown()) selected.push_back(*shown);
        return selected;
    }
    // A bar's height as drawn.
    static double BarHeight(const TDistanceChart& chart, int32_t distance) {
        return chart.Plot()->Layout().Bars[static_cast<size_t>(distance)].height();
    }
};

TEST_F(DistanceChart, BarsTableAndCopiedTextAreTheLayerCounts) {
    form.ReplaceTable(testing::TableNearTheHouse(3));
    form.ShowNewPosition(PositionAtDistance(2));
    form.Menu().DistanceChart->trigger();
    // The count runs in the background; until it is in, the dialog says so.
    ASSERT_NE(form.DistanceChart(), nullptr);
    EXPECT_EQ(form.DistanceChart()->Status()->text(), WindowText(ChartCounting));
    TDistanceChart& chart = OpenChart();

    const LayerSizes expected = CountLayerSizes(*Distances);
    ASSERT_EQ(chart.Plot()->Layout().Bars.size(), static_cast<size_t>(ChartGreatestDistance() + 1));
    ASSERT_EQ(chart.Counts(), expected);
    QString lines;
    for (int32_t distance = 0; distance <= ChartGreatestDistance(); ++distance) {
        const int64_t count = expected[static_cast<size_t>(distance)];
        // Every layer with positions shows; an empty one has no bar.
        EXPECT_EQ(BarHeight(chart, distance) > 0, count > 0) << distance;
        EXPECT_EQ(chart.Table()->item(distance, 0)->text(), QString::number(distance));
        EXPECT_EQ(chart.Table()->item(distance, 1)->text(), NumberText(count)) << distance;
        lines += QStringLiteral("%1\t%2\n").arg(distance).arg(count);
    }
    // The layers near the house, counted by the search that made the table.
    const auto layers = testing::LayersNearTheHouse(3);
    for (int32_t distance = 1; distance <= 3; ++distance)
        EXPECT_EQ((*chart.Counts())[static_cast<size_t>(distance)], static_cast<int64_t>(layers[static_cast<size_t>(distance)].size()));
    EXPECT_EQ(chart.ShownDistance(), 2);
    EXPECT_EQ(SelectedBars(chart), std::vector<int32_t>{2});

    // Ctrl+C in the table and the Copy button both copy every line.
    QGuiApplication::clipboard()->clear();
    chart.Table()->setCurrentCell(5, 1);
    QTest::keyClick(chart.Table(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), lines);
    QGuiApplication::clipboard()->clear();
    for (QPushButton* button : chart.findChildren<QPushButton*>())
        if (button->text() == WindowText(ChartCopy)) button->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), lines);

    // The logarithmic scale shows the same counts.
    chart.SetLogarithmic(true);
    EXPECT_TRUE(chart.Plot()->Logarithmic());
    EXPECT_GT(BarHeight(chart, 3), 0);
    EXPECT_EQ(BarHeight(chart, 10), 0);
    EXPECT_EQ(chart.Table()->item(10, 1)->text(), QStringLiteral("0"));
    chart.SetLogarithmic(false);
    EXPECT_FALSE(chart.Plot()->Logarithmic());
    EXPECT_EQ(BarHeight(chart, 10), 0);

    // In English the dialog speaks English at once, the counts stay.
    form.SetLanguage(TLanguage::English);
    EXPECT_TRUE(QTest::qWaitFor([&] { return chart.windowTitle() == QStringLiteral("Positions by distance"); }, 5'000));
    EXPECT_TRUE(chart.Status()->text().startsWith(QStringLiteral("Positions in all: 254,186,856."))) << chart.Status()->text().toStdString();
    EXPECT_EQ(chart.Table()->item(3, 1)->text(), NumberText(expected[3]));
    form.SetLanguage(TLanguage::Russian);
}

TEST_F(DistanceChart, TheColouredBarFollowsTheShownPositionButNotInTraining) {
    form.ReplaceTable(testing::TableNearTheHouse(4));
    form.ShowNewPosition(PositionAtDistance(3));
    TDistanceChart& chart = OpenChart();
    EXPECT_EQ(SelectedBars(chart), std::vector<int32_t>{3});
    form.PlayBestMove();
    EXPECT_EQ(SelectedBars(chart), std::vector<int32_t>{2});
    EXPECT_EQ(chart.ShownDistance(), 2);
    // Fewer than ten pieces have no distance.
    form.ShowNewPosition(EmptyBoard);
    EXPECT_TRUE(SelectedBars(chart).empty());
    form.ShowNewPosition(PositionAtDistance(3));
    form.StartTraining();
    ASSERT_TRUE(form.Training());
    EXPECT_TRUE(SelectedBars(chart).empty());
    EXPECT_FALSE(chart.Status()->text().contains(QLatin1Char('3')));
    form.StopTraining();
    EXPECT_EQ(SelectedBars(chart), std::vector<int32_t>{3});
}

TEST_F(DistanceChart, WithoutATableTheItemSaysSoAndTheChartIsCountedAgainForANewOne) {
    QAction* item = form.Menu().DistanceChart;
    EXPECT_FALSE(item->isEnabled());
    EXPECT_EQ(item->text(), QCoreApplication::translate("Menu", DistanceChartNeedsTableItem));

    form.ReplaceTable(testing::TableNearTheHouse(2));
    form.ShowNewPosition(PositionAtDistance(1));
    EXPECT_TRUE(item->isEnabled());
    EXPECT_EQ(item->text(), QCoreApplication::translate("Menu", DistanceChartItem));
    TDistanceChart& chart = OpenChart();
    EXPECT_EQ(chart.Counts(), CountLayerSizes(*Distances));

    // Loading again, with no file there: the table is gone, the chart says so.
    form.Menu().ReloadTable->trigger();
    EXPECT_EQ(chart.Status()->text(), WindowText(ChartNeedsTable));
    EXPECT_FALSE(chart.Counts().has_value());
    EXPECT_FALSE(item->isEnabled());

    // Another table: its own counts.
    form.ReplaceTable(testing::TableNearTheHouse(3));
    form.ShowNewPosition(PositionAtDistance(3));
    EXPECT_TRUE(QTest::qWaitFor([&] { return chart.Counts().has_value(); }, 30'000));
    EXPECT_EQ(chart.Counts(), CountLayerSizes(*Distances));
    EXPECT_GT(BarHeight(chart, 3), 0);
}

// The counts in the table have their digits grouped as the interface
// language groups them, and both scales are labelled with grouped whole
// numbers: 1, 10, 100, 1 000 ... on the logarithmic one, never 1e+08.
TEST_F(DistanceChart, CountsAndScalesAreWrittenInTheLanguagesDigits) {
    form.ReplaceTable(testing::TableNearTheHouse(3));
    form.ShowNewPosition(PositionAtDistance(2));
    TDistanceChart& chart = OpenChart();
    const auto labels = [&] {
        QCoreApplication::processEvents();
        QStringList texts;
        const TChartLayout layout = chart.Plot()->Layout();
        for (const auto* labels : {&layout.CountLabels, &layout.DistanceLabels})
            for (const TChartLabel& label : *labels) texts << label.Text;
        return texts;
    };
    // Every position but the few near the house reads 0 in this table.
    const int64_t most = CountLayerSizes(*Distances)[0];
    ASSERT_GT(most, 100'000'000);
    for (const TLanguage language : {TLanguage::Russian, TLanguage::English}) {
        form.SetLanguage(language);
        QCoreApplication::processEvents();
        const QChar separator = language == TLanguage::Russian ? QChar(0x00a0) : QLatin1Char(',');
        EXPECT_EQ(chart.Table()->item(0, 1)->text(), NumberText(most));
        EXPECT_EQ(chart.Table()->item(0, 1)->text().count(separator), 2) << chart.Table()->item(0, 1)->text().toStdString();
        chart.SetLogarithmic(true);
        const QStringList logarithmic = labels();
        // Powers of ten from 1 to above the largest count, every one or,
        // where the chart is low, every second or third.
        QStringList powers;
        for (int64_t power = 1; power <= 1'000'000'000; power *= 10) powers << NumberText(power);
        const TChartLayout layout = chart.Plot()->Layout();
        ASSERT_GE(layout.CountLabels.size(), 4u);
        EXPECT_EQ(layout.CountLabels.front().Text, powers.front());
        EXPECT_EQ(layout.CountLabels.back().Text, powers.back());
        for (const TChartLabel& label : layout.CountLabels)
            EXPECT_TRUE(powers.contains(label.Text)) << label.Text.toStdString() << " in " << logarithmic.join('|').toStdString();
        chart.SetLogarithmic(false);
        const QStringList linear = labels();
        for (const QStringList& shown : {logarithmic, linear})
            for (const QString& text : shown) EXPECT_FALSE(text.contains(QStringLiteral("e+"))) << text.toStdString();
        // The linear scale's large labels are grouped too.
        const QChar shownSeparator = separator;
        EXPECT_TRUE(std::any_of(linear.begin(), linear.end(),
                                [&](const QString& text) { return text.contains(shownSeparator) && text[0].isDigit(); }))
            << linear.join('|').toStdString();
    }
    form.SetLanguage(TLanguage::Russian);
}

// Beside the window there may be no room on a small screen: the chart opens
// wholly on the screen, over the window if it must.
TEST_F(DistanceChart, OpensWhollyOnTheScreen) {
    form.ReplaceTable(testing::TableNearTheHouse(3));
    form.ShowNewPosition(PositionAtDistance(2));
    TDistanceChart& chart = OpenChart();
    const QRect screen = form.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(chart.frameGeometry())) << chart.frameGeometry().x() << "," << chart.frameGeometry().y()
                                                        << " " << chart.frameGeometry().width() << "x"
                                                        << chart.frameGeometry().height();
}


// At any size from the least one up, with the window's font at 1x and 2x
// and in both languages, every label stands whole inside the chart, none
// over another, and every layer with positions has a bar that shows.
TEST(DistanceBarsLayout, EveryLabelWholeAndEveryBarVisible) {
    LayerSizes counts{};
    // The real table's shape: one position in the house, a hundred million
    // in the middle, a handful at the far end.
    const int64_t shape[] = {1, 2, 10, 150, 2'000, 30'000, 400'000, 4'000'000, 30'000'000, 100'000'000,
                             80'000'000, 30'000'000, 7'000'000, 600'000, 20'000, 200, 3};
    std::copy(std::begin(shape), std::end(shape), counts.begin());
    for (const TLanguage language : {TLanguage::Russian, TLanguage::English}) {
        InstallInterfaceLanguage(language);
        const TChartTexts texts{WindowText(ChartDistanceAxis), WindowText(ChartCountAxis),
                                [](int64_t count) { return NumberText(count); }, {}};
        for (const int pixels : {11, 13, 22, 26}) {
            QFont font;
            font.setPixelSize(pixels);
            const QFontMetricsF metrics(font);
            const QSize least = LeastChartSize(metrics, texts);
            for (const QSize size : {least, least + QSize(37, 11), least * 2, QSize(1200, 700)}) {
                for (const bool logarithmic : {false, true}) {
                    const TChartLayout layout = LayOutChart(QSizeF(size), metrics, counts, logarithmic, texts);
                    std::vector<TChartLabel> labels = layout.CountLabels;
                    labels.insert(labels.end(), layout.DistanceLabels.begin(), layout.DistanceLabels.end());
                    labels.push_back(layout.DistanceTitle);
                    labels.push_back(layout.CountTitle);
                    const QRectF inside(QPointF(0, 0), QSizeF(size));
                    for (size_t a = 0; a < labels.size(); ++a) {
                        const TChartLabel& label = labels[a];
                        EXPECT_GE(label.Box.width() + 1e-6, metrics.horizontalAdvance(label.Text)) << label.Text.toStdString();
                        EXPECT_TRUE(inside.contains(label.Box)) << label.Text.toStdString() << " at " << pixels << "px in "
                                                                << size.width() << "x" << size.height();
                        for (size_t b = a + 1; b < labels.size(); ++b)
                            EXPECT_FALSE(label.Box.intersects(labels[b].Box))
                                << label.Text.toStdString() << " over " << labels[b].Text.toStdString() << " at " << pixels
                                << "px in " << size.width() << "x" << size.height();
                    }
                    // At least every third distance is named, the first and
                    // the largest among them.
                    EXPECT_GE(layout.DistanceLabels.size(), 6u);
                    EXPECT_GE(layout.CountLabels.size(), 3u);
                    for (size_t distance = 0; distance < std::size(shape); ++distance)
                        EXPECT_GE(layout.Bars[distance].height(), logarithmic ? 0.1 : MinBarHeight) << distance;
                }
            }
        }
    }
    InstallInterfaceLanguage(TLanguage::Russian);
}

// A click on a bar shows a random puzzle at that distance; on the house's
// bar, the house.
TEST_F(DistanceChart, AClickOnABarDrawsAPuzzleAtItsDistance) {
    form.ReplaceTable(testing::TableNearTheHouse(3));
    form.ShowNewPosition(EmptyBoard);
    TDistanceChart& chart = OpenChart();
    for (const int32_t distance : {2, 3, 0}) {
        const QRectF column = chart.Plot()->Layout().Columns[static_cast<size_t>(distance)];
        QTest::mouseClick(chart.Plot(), Qt::LeftButton, {}, column.center().toPoint());
        ASSERT_TRUE(form.Study().RowsCurrent()) << distance;
        EXPECT_EQ(form.Study().Rows().Distance, distance);
        EXPECT_EQ(chart.ShownDistance(), distance);
    }
    // An empty layer's column draws nothing.
    const TPosition before = CurrentPosition;
    QTest::mouseClick(chart.Plot(), Qt::LeftButton, {}, chart.Plot()->Layout().Columns[9].center().toPoint());
    EXPECT_EQ(CurrentPosition, before);
}

}  // namespace
}  // namespace staircase
