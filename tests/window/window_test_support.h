// A window in a directory of its own, with the start-up question and the
// message boxes answered and recorded by the test instead of a person.
#pragma once

#include <QCoreApplication>
#include <QTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "database/analysis.h"
#include "window/Unit1.h"

namespace staircase::testing {

// A fresh empty directory made the working directory for the test's life.
class TScratchDirectory {
public:
    TScratchDirectory();
    ~TScratchDirectory();
    const std::filesystem::path& Path() const { return path_; }
    std::vector<std::string> FileNames() const;

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

class TWindowUnderTest {
public:
    // `answer` is the reply to the build question.
    explicit TWindowUnderTest(bool answer);

    // Shows the window and turns the event loop until its start-up is over
    // (or the time is up).
    bool StartAndWaitUntilReady(int timeoutMs = 10'000);
    bool WaitUntilReady(int timeoutMs);

    TForm1& Form() { return *form_; }
    std::vector<QString> Questions;
    std::vector<QString> Messages;
    std::vector<QString> Captions;  // every caption set, in order

private:
    std::unique_ptr<TForm1> form_;
};

// Presses the board the way the window's mouse handler does.
void Press(TForm1& form, int x, int y);

// The window's canvas as FormPaint leaves it for a position, and with the
// per-piece numbers of an analysis drawn on it when one is given.
QImage PaintedBoard(TForm1& form, const TPosition& position, const Analysis* analysis = nullptr);

}  // namespace staircase::testing
