// Taking changes back and doing them again.
#include "study/position_history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_positions.h"

namespace staircase {
namespace {

using testing::PositionOfSquares;
using testing::SquaresOf;

// One action on the history and what it must give: the position returned by
// Undo or Redo (empty for none, "-" for no position at all), then the
// current position afterwards.
struct THistoryAction {
    // The enum has no name, so its values are reached through the struct, as in A::Undo below.
    enum { Record, Undo, Redo } Kind;
    const char* Squares;   // for Record: the position recorded
    const char* Returned;  // for Undo and Redo: the position returned, or "-"
    // Compared after every action, so an Undo or Redo that gives nothing must also leave the
    // current position unchanged.
    const char* Current;
};

struct THistoryCase {
    // Becomes part of the test's name, so it has to be unique and hold only letters, digits and
    // underscores.
    const char* Name;
    std::vector<THistoryAction> Actions;
};

class HistoryWalk : public ::testing::TestWithParam<THistoryCase> {};

TEST_P(HistoryWalk, GivesEachStepsPosition) {
    // The starting position is the first step: Undo can return to it but not go behind it.
    TPositionHistory history(PositionOfSquares("c3"));
    int step = 0;
    for (const THistoryAction& action : GetParam().Actions) {
        SCOPED_TRACE("action " + std::to_string(step++));
        if (action.Kind == THistoryAction::Record) {
            history.Record(PositionOfSquares(action.Squares));
        } else {
            const auto returned = action.Kind == THistoryAction::Undo ? history.Undo() : history.Redo();
            // The string is needed because comparing two char pointers would compare addresses.
            if (std::string(action.Returned) == "-") {
                EXPECT_FALSE(returned.has_value());
            } else {
                // Reading an empty optional is undefined, so the test ends here when no position
                // came back.
                ASSERT_TRUE(returned.has_value());
                EXPECT_EQ(SquaresOf(*returned), action.Returned);
            }
        }
        EXPECT_EQ(SquaresOf(history.Current()), action.Current);
    }
}

using A = THistoryAction;

// In NewChangeDropsTheStepsAhead the steps are c3, d3, e3, f3 and two Undos lead back to d3.
// Recording g3 drops e3 and f3, so the steps are c3, d3, g3: Redo has nothing ahead, and Undo
// gives d3, not f3.
INSTANTIATE_TEST_SUITE_P(
    Model, HistoryWalk,
    ::testing::Values(
        THistoryCase{"NothingToTakeBackAtTheStart", {{A::Undo, "", "-", "c3"}, {A::Redo, "", "-", "c3"}}},
        THistoryCase{"BackAndForward",
                     {{A::Record, "d3", "", "d3"},
                      {A::Record, "e3", "", "e3"},
                      {A::Undo, "", "d3", "d3"},
                      {A::Undo, "", "c3", "c3"},
                      {A::Undo, "", "-", "c3"},
                      {A::Redo, "", "d3", "d3"},
                      {A::Redo, "", "e3", "e3"},
                      {A::Redo, "", "-", "e3"}}},
        THistoryCase{"NewChangeDropsTheStepsAhead",
                     {{A::Record, "d3", "", "d3"},
                      {A::Record, "e3", "", "e3"},
                      {A::Record, "f3", "", "f3"},
                      {A::Undo, "", "e3", "e3"},
                      {A::Undo, "", "d3", "d3"},
                      {A::Record, "g3", "", "g3"},
                      {A::Redo, "", "-", "g3"},
                      {A::Undo, "", "d3", "d3"},
                      {A::Undo, "", "c3", "c3"},
                      {A::Redo, "", "d3", "d3"},
                      {A::Redo, "", "g3", "g3"}}},
        // A step equal to the one before is a step of its own: a square
        // pressed twice takes two presses back.
        THistoryCase{"EqualStepsCountSeparately",
                     {{A::Record, "c3", "", "c3"}, {A::Undo, "", "c3", "c3"}, {A::Undo, "", "-", "c3"}}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(History, CountsItsSteps) {
    TPositionHistory history(EmptyBoard);
    EXPECT_EQ(history.Size(), 1u);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    history.Record(GoalPosition);
    history.Record(EmptyBoard);
    // The starting board counts too, so two records make 3 steps, and CurrentStep counts from 0.
    EXPECT_EQ(history.Size(), 3u);
    EXPECT_EQ(history.CurrentStep(), 2u);
    EXPECT_TRUE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    history.Undo();
    EXPECT_TRUE(history.CanRedo());
    history.Record(GoalPosition);
    // The Undo went back to step 1, so the new record replaces step 2 and the size stays 3.
    EXPECT_EQ(history.Size(), 3u);
    EXPECT_FALSE(history.CanRedo());
}

TEST(History, ResetForgetsEverything) {
    TPositionHistory history(EmptyBoard);
    history.Record(GoalPosition);
    // After this Undo the goal position lies ahead, so the Redo at the end would return it if
    // Reset kept the old steps.
    history.Undo();
    history.Reset(PositionOfSquares("h8"));
    EXPECT_EQ(history.Size(), 1u);
    EXPECT_EQ(SquaresOf(history.Current()), "h8");
    EXPECT_FALSE(history.Undo().has_value());
    EXPECT_FALSE(history.Redo().has_value());
}

}  // namespace
}  // namespace staircase
