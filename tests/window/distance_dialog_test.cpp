// The random puzzle's distance question keeps what is typed: a distance
// outside 1 to 16 is said below the field and cannot be taken, never turned
// into another distance.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "window/distance_dialog.h"
#include "window/interface_language.h"
#include "window/window_texts.h"
#include "window_test_support.h"

namespace staircase {
namespace {

TEST(DistanceQuestion, TakesOnlyADistanceAndSaysWhatIsWrongWithAnyOther) {
    for (const TLanguage language : {TLanguage::Russian, TLanguage::English}) {
        InstallInterfaceLanguage(language);
        TDistanceDialog dialog(nullptr, 5);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_EQ(dialog.Distance(), 5);
        EXPECT_TRUE(dialog.OkButton()->isEnabled());
        EXPECT_TRUE(dialog.Problem()->isHidden());
        const struct {
            const char* Typed;
            std::optional<int> Distance;
            const char* Problem;
        } cases[] = {
            {"20", std::nullopt, RandomPuzzleOutOfRange}, {"12", 12, nullptr}, {"0", std::nullopt, RandomPuzzleOutOfRange},
            {"", std::nullopt, RandomPuzzleNoDistance},   {"16", 16, nullptr}, {"17", std::nullopt, RandomPuzzleOutOfRange},
            {"1", 1, nullptr},
        };
        for (const auto& c : cases) {
            // Typed over the selected text, key by key.
            dialog.Field()->selectAll();
            QTest::keyClick(dialog.Field(), Qt::Key_Delete);
            QTest::keyClicks(dialog.Field(), QString::fromLatin1(c.Typed));
            EXPECT_EQ(dialog.Field()->text(), QString::fromLatin1(c.Typed)) << "as typed";
            EXPECT_EQ(dialog.Distance(), c.Distance) << c.Typed;
            EXPECT_EQ(dialog.OkButton()->isEnabled(), c.Distance.has_value()) << c.Typed;
            EXPECT_EQ(dialog.Problem()->isHidden(), c.Problem == nullptr) << c.Typed;
            if (c.Problem)
                EXPECT_EQ(dialog.Problem()->text(), WindowText(c.Problem).arg(QString::fromLatin1(c.Typed))) << c.Typed;
            // Enter takes a distance, and nothing else.
            QTest::keyClick(dialog.Field(), Qt::Key_Return);
            EXPECT_EQ(dialog.result() == QDialog::Accepted, c.Distance.has_value()) << c.Typed;
            dialog.setResult(QDialog::Rejected);
            dialog.show();
        }
    }
    InstallInterfaceLanguage(TLanguage::Russian);
}

}  // namespace
}  // namespace staircase
