#include "window/interface_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>
#include <vector>

namespace staircase {

namespace {

TLanguage current = TLanguage::Russian;
std::vector<std::unique_ptr<QTranslator>> installed;

// Loads one translation; a missing file leaves those texts untranslated.
void Install(const QString& name, const QString& folder) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(name, folder)) return;
    QCoreApplication::installTranslator(translator.get());
    installed.push_back(std::move(translator));
}

}  // namespace

std::optional<TLanguage> LanguageFromCode(const QString& code) {
    if (code == QLatin1String("ru")) return TLanguage::Russian;
    if (code == QLatin1String("en")) return TLanguage::English;
    return std::nullopt;
}

QString LanguageCode(TLanguage language) {
    return language == TLanguage::English ? QStringLiteral("en") : QStringLiteral("ru");
}

TLanguage LanguageForLocale(const QStringList& uiLanguages) {
    if (uiLanguages.isEmpty()) return TLanguage::Russian;
    // "en", "en-US", "en_GB": the language is what comes before the first
    // separator.
    const QString first = uiLanguages.front().section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0);
    return first.compare(QLatin1String("en"), Qt::CaseInsensitive) == 0 ? TLanguage::English : TLanguage::Russian;
}

TLanguage SystemLanguage() { return LanguageForLocale(QLocale::system().uiLanguages()); }

void InstallInterfaceLanguage(TLanguage language) {
    for (const auto& translator : installed) QCoreApplication::removeTranslator(translator.get());
    installed.clear();
    current = language;
    // The window's own texts are written in Russian; English is their
    // translation. Qt's texts are English; Russian is Qt's translation, and
    // a few of its words (the Return key, OK) our own on top of it: the
    // translator installed last is asked first.
    if (language == TLanguage::English) {
        Install(QStringLiteral("staircase_en"), QStringLiteral(":/i18n"));
    } else {
        Install(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        Install(QStringLiteral("qt_overrides_ru"), QStringLiteral(":/i18n"));
    }
}

TLanguage InterfaceLanguage() { return current; }

}  // namespace staircase
