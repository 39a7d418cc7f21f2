// Shows the reports of a build that runs on another thread in the window:
// each report is handed to the window's thread and carried out there, in the
// order the build made them, while the window goes on handling its input.
#pragma once

#include "database/build.h"

namespace staircase {

class TForm1;

class TWindowBuildDisplay : public BuildDisplay {
public:
    explicit TWindowBuildDisplay(TForm1& form);

    void SetColumnWidth(int32_t column, int32_t width) override;
    void SetCaption(const std::string& text) override;
    // Draws the reported position, not the window's shown position, which
    // the build never touches.
    void DrawBoard(const TPosition& position) override;
    // The window's thread turns its own event loop; the build need not wait.
    void ProcessMessages() override;
    void SetCell(int32_t column, int32_t row, const std::string& text) override;
    void Update() override;

private:
    TForm1& form_;
};

}  // namespace staircase
