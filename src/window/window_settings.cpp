#include "window/window_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "window/main_menu.h"
#include "window/window_texts.h"

namespace staircase {

namespace {

constexpr const char* LanguageKey = "language";
constexpr const char* ZoomKey = "zoom";
constexpr const char* PlaceKey = "window/place";
constexpr const char* RandomDistanceKey = "random/distance";
constexpr const char* RecordShownKey = "record/shown";
constexpr const char* BuildSecondsKey = "build/seconds";
constexpr const char* RecentFilesKey = "files/recent";
constexpr const char* AnimationKey = "view/animation";

// One line on standard error for the first trouble with the file; the
// program goes on with what it has.
void WarnOnce(const char* what, const QString& file) {
    static bool warned = false;
    if (warned) return;
    warned = true;
    std::fprintf(stderr, "staircase: %s %s; the defaults are used instead\n", what, file.toLocal8Bit().constData());
}

void WarnOnce(const QSettings& settings, const char* what) {
    if (settings.status() != QSettings::NoError) WarnOnce(what, settings.fileName());
}

// The settings, or nothing when something other than a regular file stands
// at their path: QSettings reads its file as it is made, and a FIFO there
// would block the window before it shows.
std::unique_ptr<QSettings> OpenSettings() {
    const QFileInfo file(WindowSettingsFile());
    if (file.exists() && !file.isFile()) {
        WarnOnce("the settings file is not a regular file:", file.filePath());
        return nullptr;
    }
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("staircase"),
                                       QStringLiteral("staircase"));
}

// A whole number stored under `key` within [low, high]; nothing when it is
// missing, no number, or outside.
std::optional<int> IntValue(const QSettings& settings, const QString& key, qint64 low, qint64 high) {
    bool ok = false;
    const qint64 value = settings.value(key).toLongLong(&ok);
    if (!ok || value < low || value > high) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<int> IntValue(const QSettings& settings, const char* key, qint64 low, qint64 high) {
    return IntValue(settings, QLatin1String(key), low, high);
}

QString ScoreKey(int32_t distance, const char* field) {
    return QStringLiteral("training/distance%1/%2").arg(distance, 2, 10, QLatin1Char('0')).arg(field);
}

// One distance's scores, each count within 0..MaxScoreCount.
TDistanceScore LoadScore(const QSettings& settings, int32_t distance) {
    const auto count = [&](const char* field) {
        return IntValue(settings, ScoreKey(distance, field), 0, MaxScoreCount).value_or(0);
    };
    TDistanceScore score;
    score.Tries = count("tries");
    score.SolvedOptimally = count("optimal");
    score.Streak = count("streak");
    score.BestStreak = count("best_streak");
    return score;
}

void SaveScore(QSettings& settings, int32_t distance, const TDistanceScore& score) {
    settings.setValue(ScoreKey(distance, "tries"), score.Tries);
    settings.setValue(ScoreKey(distance, "optimal"), score.SolvedOptimally);
    settings.setValue(ScoreKey(distance, "streak"), score.Streak);
    settings.setValue(ScoreKey(distance, "best_streak"), score.BestStreak);
}

}  // namespace

TWindowSettings LoadWindowSettings() {
    TWindowSettings loaded;
    const std::unique_ptr<QSettings> opened = OpenSettings();
    if (!opened) return loaded;
    const QSettings& settings = *opened;
    WarnOnce(settings, "cannot read the settings file");
    if (settings.status() != QSettings::NoError) return loaded;

    if (const auto language = LanguageFromCode(settings.value(QLatin1String(LanguageKey)).toString()))
        loaded.Language = *language;
    if (const auto zoom = IntValue(settings, ZoomKey, ZoomLevels.front(), ZoomLevels.back());
        zoom && std::find(ZoomLevels.begin(), ZoomLevels.end(), *zoom) != ZoomLevels.end())
        loaded.ZoomPercent = *zoom;
    if (const QVariant place = settings.value(QLatin1String(PlaceKey)); place.canConvert<QPoint>()) {
        const QPoint point = place.toPoint();
        // Far outside any screen is no place a window was ever left at.
        if (place.metaType().id() == QMetaType::QPoint && std::abs(point.x()) < 100'000 &&
            std::abs(point.y()) < 100'000)
            loaded.WindowPlace = point;
    }
    if (const auto distance = IntValue(settings, RandomDistanceKey, 1, RandomPuzzleMaxDistance))
        loaded.RandomDistance = *distance;
    loaded.RecordShown = settings.value(QLatin1String(RecordShownKey), false).toBool();
    loaded.Animation = settings.value(QLatin1String(AnimationKey), true).toBool();
    for (const QString& file : settings.value(QLatin1String(RecentFilesKey)).toStringList())
        if (!file.isEmpty() && loaded.RecentFiles.size() < 8 && !loaded.RecentFiles.contains(file))
            loaded.RecentFiles << file;
    // A day at most: anything else is no build's time.
    if (const auto seconds = IntValue(settings, BuildSecondsKey, 1, 86'400)) loaded.LastBuildSeconds = *seconds;
    for (int32_t distance = 1; distance <= MaxStoredDistance; ++distance)
        loaded.Score(distance) = LoadScore(settings, distance);
    return loaded;
}

void SaveWindowSettings(const TWindowSettings& values) {
    // A damaged file is written over: it holds nothing but these values.
    const std::unique_ptr<QSettings> opened = OpenSettings();
    if (!opened) return;
    QSettings& settings = *opened;
    if (values.Language)
        settings.setValue(QLatin1String(LanguageKey), LanguageCode(*values.Language));
    else
        settings.remove(QLatin1String(LanguageKey));
    settings.setValue(QLatin1String(ZoomKey), values.ZoomPercent);
    if (values.WindowPlace) settings.setValue(QLatin1String(PlaceKey), *values.WindowPlace);
    settings.setValue(QLatin1String(RandomDistanceKey), values.RandomDistance);
    settings.setValue(QLatin1String(RecordShownKey), values.RecordShown);
    settings.setValue(QLatin1String(RecentFilesKey), values.RecentFiles);
    settings.setValue(QLatin1String(AnimationKey), values.Animation);
    if (values.LastBuildSeconds)
        settings.setValue(QLatin1String(BuildSecondsKey), static_cast<int>(std::ceil(*values.LastBuildSeconds)));
    for (int32_t distance = 1; distance <= MaxStoredDistance; ++distance) {
        // Distances never trained stay out of the file, as before the first count.
        if (values.Score(distance).Tries > 0) SaveScore(settings, distance, values.Score(distance));
    }
    settings.sync();
    WarnOnce(settings, "cannot write the settings file");
}

QString WindowSettingsFile() {
    // The name without reading the file: the organisation's own file (an
    // application name left empty) lies in the folder that holds the
    // program's folder.
    const QSettings organisation(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("staircase"));
    return QFileInfo(organisation.fileName()).dir().filePath(QStringLiteral("staircase/staircase.conf"));
}

}  // namespace staircase
