// The language of the window: the one chosen with --language or in the
// menu (kept in the settings), else the system's: English for an English
// locale, Russian for a Russian one and for every locale the window has no
// translation for (C and POSIX included), since its texts are written in
// Russian. Qt's own texts (standard buttons, key names) follow it through
// Qt's translation of itself.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace staircase {

enum class TLanguage { Russian, English };

// "ru" or "en"; nothing for any other text.
std::optional<TLanguage> LanguageFromCode(const QString& code);
QString LanguageCode(TLanguage language);

// The language for the system's interface languages, most wanted first (as
// QLocale::uiLanguages gives them: "en-US", "ru", "C"); the first one
// decides.
TLanguage LanguageForLocale(const QStringList& uiLanguages);
// The language of the system's locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
TLanguage SystemLanguage();

// Puts the language's translators in place of the previous ones; the
// widgets hear of it through QEvent::LanguageChange. Needs the application.
void InstallInterfaceLanguage(TLanguage language);
TLanguage InterfaceLanguage();

}  // namespace staircase
