// What the window remembers between runs, kept with QSettings in the
// desktop's usual place (~/.config/staircase/staircase.conf). A value that
// is missing, damaged or out of range reads as its default; a settings file
// that cannot be read or written never stops the program, and is reported
// once on standard error.
#pragma once

#include <QPoint>
#include <QString>
#include <optional>

#include "window/interface_language.h"

namespace staircase {

struct TWindowSettings {
    TLanguage Language = TLanguage::Russian;
    int ZoomPercent = 100;                 // one of ZoomLevels
    std::optional<QPoint> WindowPlace;     // the frame's top-left corner, last time
    int RandomDistance = 5;                // the random puzzle's last distance
};

// Reads the settings; defaults for what is missing or unusable.
TWindowSettings LoadWindowSettings();
// Writes the settings and flushes them to the file.
void SaveWindowSettings(const TWindowSettings& settings);

// Where the settings are kept, for messages and tests.
QString WindowSettingsFile();

}  // namespace staircase
