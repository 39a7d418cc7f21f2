// The distances chart on a small table: its bars and its table are the
// table's layer counts, the shown position's bar is coloured (never in
// training), and Ctrl+C and the Copy button give the counts as text.
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLogValueAxis>
#include <QPushButton>
#include <QScreen>
#include <gtest/gtest.h>

#include "analysis/layer_sizes.h"
#include "window/chart_texts.h"
#include "window/counted_words.h"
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
        for (const int index : chart.Bars()->selectedBars()) selected.push_back(index);
        return selected;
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
    ASSERT_EQ(chart.Bars()->count(), ChartGreatestDistance() + 1);
    QString lines;
    for (int32_t distance = 0; distance <= ChartGreatestDistance(); ++distance) {
        const int64_t count = expected[static_cast<size_t>(distance)];
        EXPECT_EQ(chart.Bars()->at(distance), static_cast<qreal>(count)) << distance;
        EXPECT_EQ(chart.Table()->item(distance, 0)->text(), QString::number(distance));
        EXPECT_EQ(chart.Table()->item(distance, 1)->text(), NumberText(count)) << distance;
        lines += QStringLiteral("%1\t%2\n").arg(distance).arg(count);
    }
    // The layers near the house, counted by the search that made the table.
    const auto layers = testing::LayersNearTheHouse(3);
    for (int32_t distance = 1; distance <= 3; ++distance)
        EXPECT_EQ(chart.Bars()->at(distance), static_cast<qreal>(layers[static_cast<size_t>(distance)].size()));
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
    QChart* shownChart = chart.findChild<QChartView*>()->chart();
    ASSERT_EQ(shownChart->axes(Qt::Vertical).size(), 1);
    EXPECT_NE(qobject_cast<QLogValueAxis*>(shownChart->axes(Qt::Vertical).front()), nullptr);
    EXPECT_EQ(chart.Bars()->at(3), static_cast<qreal>(expected[3]));
    EXPECT_EQ(chart.Table()->item(10, 1)->text(), QStringLiteral("0"));
    chart.SetLogarithmic(false);
    EXPECT_EQ(chart.Bars()->at(10), 0);

    // In English the dialog speaks English at once, the counts stay.
    form.SetLanguage(TLanguage::English);
    EXPECT_TRUE(QTest::qWaitFor([&] { return chart.windowTitle() == QStringLiteral("Positions by distance"); }, 5'000));
    EXPECT_TRUE(chart.Status()->text().startsWith(QStringLiteral("Positions in all: 254,186,856."))) << chart.Status()->text().toStdString();
    EXPECT_EQ(chart.Table()->item(3, 1)->text(), NumberText(expected[3]));
    form.SetLanguage(TLanguage::Russian);
    EXPECT_EQ(qobject_cast<QLogValueAxis*>(shownChart->axes(Qt::Vertical).front()), nullptr);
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
    EXPECT_EQ(chart.Bars()->at(2), static_cast<qreal>(CountLayerSizes(*Distances)[2]));

    // Loading again, with no file there: the table is gone, the chart says so.
    form.Menu().ReloadTable->trigger();
    EXPECT_EQ(chart.Status()->text(), WindowText(ChartNeedsTable));
    EXPECT_FALSE(chart.Counts().has_value());
    EXPECT_FALSE(item->isEnabled());

    // Another table: its own counts.
    form.ReplaceTable(testing::TableNearTheHouse(3));
    form.ShowNewPosition(PositionAtDistance(3));
    EXPECT_TRUE(QTest::qWaitFor([&] { return chart.Counts().has_value(); }, 30'000));
    EXPECT_EQ(chart.Bars()->at(3), static_cast<qreal>(CountLayerSizes(*Distances)[3]));
    EXPECT_GT(chart.Bars()->at(3), 0);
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
        for (QGraphicsItem* item : chart.findChild<QChartView*>()->scene()->items())
            if (auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(item)) texts << text->toPlainText();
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
        int64_t power = 1;
        // The scene's plain text has ordinary spaces for no-break ones.
        const auto label = [](int64_t value) { return NumberText(value).replace(QChar(0x00a0), QLatin1Char(' ')); };
        for (int exponent = 0; exponent <= 9; ++exponent, power *= 10)
            EXPECT_TRUE(logarithmic.contains(label(power))) << NumberText(power).toStdString() << " in "
                                                                 << logarithmic.join('|').toStdString();
        chart.SetLogarithmic(false);
        const QStringList linear = labels();
        for (const QStringList& shown : {logarithmic, linear})
            for (const QString& text : shown) EXPECT_FALSE(text.contains(QStringLiteral("e+"))) << text.toStdString();
        // The linear scale's large labels are grouped too.
        const QChar shownSeparator = language == TLanguage::Russian ? QLatin1Char(' ') : QLatin1Char(',');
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

}  // namespace
}  // namespace staircase
