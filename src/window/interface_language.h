// The language of the window: Russian unless the user chose English, in the
// menu, in the settings or with --language. Qt's own texts (standard
// buttons, key names) follow it through Qt's translation of itself.
#pragma once

#include <QString>
#include <optional>

namespace staircase {

enum class TLanguage { Russian, English };

// "ru" or "en"; nothing for any other text.
std::optional<TLanguage> LanguageFromCode(const QString& code);
QString LanguageCode(TLanguage language);

// Puts the language's translators in place of the previous ones; the
// widgets hear of it through QEvent::LanguageChange. Needs the application.
void InstallInterfaceLanguage(TLanguage language);
TLanguage InterfaceLanguage();

}  // namespace staircase
