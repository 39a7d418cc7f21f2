// What the window remembers between runs, kept with QSettings in the
// desktop's usual place (~/.config/staircase/staircase.conf), read and
// written here only. Every value is checked as it is read: one that is
// missing, damaged or out of its range reads as its default. A settings file
// that cannot be read or written, or that is no regular file (a FIFO would
// block the read, a device is no settings file), never stops the program: the
// defaults are used and the trouble is reported once on standard error.
#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

#include "study/training.h"
#include "table/distance_store.h"
#include "window/interface_language.h"
#include "window/window_texts.h"

namespace staircase {

struct TWindowSettings {
    // The language the user chose in the menu; nothing when none was ever
    // chosen, and the system's is taken (interface_language.h).
    std::optional<TLanguage> Language;
    int ZoomPercent = 100;                 // one of ZoomLevels
    std::optional<QPoint> WindowPlace;     // the frame's top-left corner, last time
    int RandomDistance = 5;                // the random puzzle's last distance
    bool RecordShown = false;              // the record panel, at the end of the last run
    bool Animation = true;                 // played moves slide along their paths
    // The files opened or saved last, the newest first (position_files.h).
    QStringList RecentFiles;
    // The last whole build's time on this computer, for the build question.
    std::optional<double> LastBuildSeconds;
    // The training's scores by the distance it started from, 1 to the
    // greatest a table stores (the scores shown go to RandomPuzzleMaxDistance).
    TTrainingScores Scores{};

    TDistanceScore& Score(int32_t distance) { return Scores[static_cast<size_t>(distance - 1)]; }
    const TDistanceScore& Score(int32_t distance) const { return Scores[static_cast<size_t>(distance - 1)]; }
};

// Reads the settings; defaults for what is missing or unusable.
TWindowSettings LoadWindowSettings();
// Writes the settings and flushes them to the file.
void SaveWindowSettings(const TWindowSettings& settings);

// Where the settings are kept, for messages and tests.
QString WindowSettingsFile();

}  // namespace staircase
