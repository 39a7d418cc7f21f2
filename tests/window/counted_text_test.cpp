// Every text that counts something, for counts that take each form of its
// word, in both languages: Russian has three forms (1 ход, 2 хода, 5 ходов,
// and 11 ходов, 21 ход by its rule), English two (1 move, 2 moves); counts
// have their digits grouped as the language groups them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "model/position.h"
#include "model/position_index.h"
#include "table/data_file.h"
#include "table/table_bytes.h"
#include "window/core_error_text.h"
#include "window/distance_chart.h"
#include "window/interface_language.h"
#include "window/training_texts.h"
#include "window_test_support.h"

namespace staircase {
namespace {

// The counts tried: none, one, two, five, and two whose last digits are
// those of another form.
constexpr int Counts[] = {0, 1, 2, 5, 11, 21};

// A word's form after each of Counts.
struct TForms {
    const char* Russian[6];
    const char* English[6];
};

const TForms Moves{{"ходов", "ход", "хода", "ходов", "ходов", "ход"},
                   {"moves", "move", "moves", "moves", "moves", "moves"}};
const TForms Positions{{"позиций", "позиция", "позиции", "позиций", "позиций", "позиция"},
                       {"positions", "position", "positions", "positions", "positions", "positions"}};
const TForms Bytes{{"байт", "байт", "байта", "байт", "байт", "байт"},
                   {"bytes", "byte", "bytes", "bytes", "bytes", "bytes"}};
const TForms Tries{{"попыток", "попытка", "попытки", "попыток", "попыток", "попытка"},
                   {"tries", "try", "tries", "tries", "tries", "tries"}};

// A text made for a count, in the language installed.
struct TCountedCase {
    const char* Name;
    std::function<QString(int count)> Text;
    // The expected text for a count and its word's form; %1 stands for the
    // count, %2 for the form.
    const TForms& Word;
    const char* Russian;
    const char* English;
};

TTrainingSummary SummaryOf(int count) {
    TTrainingSummary summary;
    summary.Moves = count;
    summary.Optimum = count;
    summary.OptimalMoves = count;
    TRecordEntry costly;
    costly.Number = 2;
    costly.Path.Cells[0] = static_cast<int8_t>(CellOf(0, 3));  // f3
    costly.Path.Cells[1] = static_cast<int8_t>(CellOf(0, 4));  // g3
    costly.Path.Length = 2;
    costly.Cost = count;
    summary.Costly.push_back(costly);
    return summary;
}

class CountedTexts : public ::testing::Test {
protected:
    void TearDown() override { InstallInterfaceLanguage(TLanguage::Russian); }
};

TEST_F(CountedTexts, EachCountTakesItsLanguagesForm) {
    const TCountedCase cases[] = {
        {"training caption", [](int n) { return TrainingCaption(n, 0, 0); }, Moves, "Тренировка: %1 %2 до дома",
         "Training: %1 %2 to the house"},
        {"summary: the moves made", [](int n) { return TrainingSummaryText(SummaryOf(n)).section('\n', 0, 0); },
         Moves, "Дом достигнут за %1 %2, меньше всего нужно %1.", "The house reached in %1 %2; the fewest needed: %1."},
        {"summary: a costly move", [](int n) { return TrainingSummaryText(SummaryOf(n)).section('\n', 2, 2); }, Moves,
         "Ходы с потерей: ход 2, f3-g3, потеря %1 %2.", "Moves that cost more: move 2, f3-g3, cost %1 %2."},
        {"scores: the distance",
         [](int n) { return ScoreText(n, TDistanceScore{}).section(':', 0, 0); }, Moves, "%1 %2", "%1 %2"},
        {"scores: the tries",
         [](int n) {
             TDistanceScore score;
             score.Tries = n;
             return ScoreText(3, score).section(QStringLiteral(": "), 1).section(',', 0, 0);
         },
         Tries, "%1 %2", "%1 %2"},
        {"chart: a bar's count", [](int n) { return BarTipText(3, n); }, Positions, "Расстояние 3: %1 %2",
         "Distance 3: %1 %2"},
        {"damaged table: its size",
         [](int n) {
             return CoreErrorText(DamagedDataFile("/data/t.dat", TableDamage::WrongSize(n)));
         },
         Bytes, "Файл базы данных повреждён.\nРазмер файла «/data/t.dat» — %1 %2, а должен быть 254\u00a0186\u00a0856 байт.",
         "The table file is damaged.\nThe file \u201c/data/t.dat\u201d has %1 %2; it must have 254,186,856 bytes."},
    };
    for (const TCountedCase& c : cases) {
        for (size_t k = 0; k < std::size(Counts); ++k) {
            const int count = Counts[k];
            for (const TLanguage language : {TLanguage::Russian, TLanguage::English}) {
                InstallInterfaceLanguage(language);
                const bool russian = language == TLanguage::Russian;
                const QString expected = QString::fromUtf8(russian ? c.Russian : c.English)
                                             .arg(QString::number(count),
                                                  QString::fromUtf8(russian ? c.Word.Russian[k] : c.Word.English[k]));
                EXPECT_EQ(c.Text(count), expected) << c.Name << ", " << count << (russian ? " (ru)" : " (en)");
            }
        }
    }
}

// Large counts have their digits grouped: a space (no-break) in Russian, a
// comma in English.
TEST_F(CountedTexts, LargeCountsAreGrouped) {
    InstallInterfaceLanguage(TLanguage::Russian);
    EXPECT_EQ(BarTipText(14, 48'024'566), QString::fromUtf8("Расстояние 14: 48\u00a0024\u00a0566 позиций"));
    EXPECT_EQ(CountedText(1'001, BytesWords), QString::fromUtf8("1\u00a0001 байт"));
    InstallInterfaceLanguage(TLanguage::English);
    EXPECT_EQ(BarTipText(14, 48'024'566), QStringLiteral("Distance 14: 48,024,566 positions"));
    EXPECT_EQ(CountedText(1'001, BytesWords), QStringLiteral("1,001 bytes"));
}

// The table check's verdict on a file of the wrong size counts its bytes.
TEST_F(CountedTexts, TheChecksVerdictCountsTheFilesBytes) {
    for (size_t k = 0; k < std::size(Counts); ++k) {
        for (const TLanguage language : {TLanguage::Russian, TLanguage::English}) {
            InstallInterfaceLanguage(language);
            testing::TScratchDirectory directory;
            testing::TWindowUnderTest window(false);
            ASSERT_TRUE(window.StartAndWaitUntilReady());
            // Written after the start: a file the load already found damaged
            // is not checked again, only its damage repeated.
            std::ofstream(DataFilePath(directory.Path()), std::ios::binary) << std::string(Counts[k], '\1');
            window.Messages.clear();
            window.Form().StartTableCheck();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Form().TableCheckRunning(); }, 10'000));
            ASSERT_FALSE(window.Messages.empty());
            const bool russian = language == TLanguage::Russian;
            const QString expected =
                russian ? QString::fromUtf8("База данных неисправна.\nРазмер файла — %1 %2, а должен быть 254\u00a0186\u00a0856 байт.")
                              .arg(Counts[k])
                              .arg(QString::fromUtf8(Bytes.Russian[k]))
                        : QStringLiteral("The table is not sound.\nThe file has %1 %2; it must have 254,186,856 bytes.")
                              .arg(Counts[k])
                              .arg(QString::fromUtf8(Bytes.English[k]));
            EXPECT_EQ(window.Messages.back(), expected) << Counts[k];
        }
    }
}

}  // namespace
}  // namespace staircase
