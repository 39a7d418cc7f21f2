#include "window/window_settings.h"

#include <QSettings>
#include <algorithm>
#include <cstdio>

#include "window/main_menu.h"
#include "window/window_texts.h"

namespace staircase {

namespace {

constexpr const char* LanguageKey = "language";
constexpr const char* ZoomKey = "zoom";
constexpr const char* PlaceKey = "window/place";
constexpr const char* RandomDistanceKey = "random/distance";

QSettings OpenSettings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("staircase"),
                     QStringLiteral("staircase"));
}

// One line on standard error for the first trouble with the file; the
// program goes on with what it has.
void WarnOnce(const QSettings& settings, const char* what) {
    static bool warned = false;
    if (warned || settings.status() == QSettings::NoError) return;
    warned = true;
    std::fprintf(stderr, "staircase: %s %s; the defaults are used instead\n", what,
                 settings.fileName().toLocal8Bit().constData());
}

std::optional<int> IntValue(const QSettings& settings, const char* key) {
    bool ok = false;
    const int value = settings.value(QLatin1String(key)).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

TWindowSettings LoadWindowSettings() {
    const QSettings settings = OpenSettings();
    TWindowSettings loaded;
    WarnOnce(settings, "cannot read the settings file");
    if (settings.status() != QSettings::NoError) return loaded;

    if (const auto language = LanguageFromCode(settings.value(QLatin1String(LanguageKey)).toString()))
        loaded.Language = *language;
    if (const auto zoom = IntValue(settings, ZoomKey);
        zoom && std::find(ZoomLevels.begin(), ZoomLevels.end(), *zoom) != ZoomLevels.end())
        loaded.ZoomPercent = *zoom;
    if (const QVariant place = settings.value(QLatin1String(PlaceKey)); place.canConvert<QPoint>()) {
        const QPoint point = place.toPoint();
        // Far outside any screen is no place a window was ever left at.
        if (place.metaType().id() == QMetaType::QPoint && std::abs(point.x()) < 100'000 &&
            std::abs(point.y()) < 100'000)
            loaded.WindowPlace = point;
    }
    if (const auto distance = IntValue(settings, RandomDistanceKey);
        distance && *distance >= 1 && *distance <= RandomPuzzleMaxDistance)
        loaded.RandomDistance = *distance;
    return loaded;
}

void SaveWindowSettings(const TWindowSettings& values) {
    // A damaged file is written over: it holds nothing but these values.
    QSettings settings = OpenSettings();
    settings.setValue(QLatin1String(LanguageKey), LanguageCode(values.Language));
    settings.setValue(QLatin1String(ZoomKey), values.ZoomPercent);
    if (values.WindowPlace) settings.setValue(QLatin1String(PlaceKey), *values.WindowPlace);
    settings.setValue(QLatin1String(RandomDistanceKey), values.RandomDistance);
    settings.sync();
    WarnOnce(settings, "cannot write the settings file");
}

QString WindowSettingsFile() { return OpenSettings().fileName(); }

}  // namespace staircase
