// A BuildDisplay that writes down every call, for tests of the build's reports.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "database/build.h"

namespace staircase {

struct DisplayCall {
    enum Kind { ColumnWidth, Caption, Board, Messages, Cell, Update };
    Kind kind;
    int32_t column = 0, row = 0;  // ColumnWidth: column and width in `row`
    std::string text{};
    TPosition position{};
};

class RecordingDisplay : public BuildDisplay {
public:
    std::vector<DisplayCall> Calls;
    // Runs inside every ProcessMessages call, as the window's input would.
    std::function<void()> OnMessages;

    void SetColumnWidth(int32_t column, int32_t width) override {
        Calls.push_back({DisplayCall::ColumnWidth, column, width});
    }
    void SetCaption(const std::string& text) override { Calls.push_back({DisplayCall::Caption, 0, 0, text}); }
    void DrawBoard(const TPosition& position) override {
        Calls.push_back({DisplayCall::Board, 0, 0, {}, position});
    }
    void ProcessMessages() override {
        Calls.push_back({DisplayCall::Messages});
        if (OnMessages) OnMessages();
    }
    void SetCell(int32_t column, int32_t row, const std::string& text) override {
        Calls.push_back({DisplayCall::Cell, column, row, text});
    }
    void Update() override { Calls.push_back({DisplayCall::Update}); }
};

}  // namespace staircase
