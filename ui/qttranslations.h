#pragma once

#include <string_view>

class QTranslator;

// Installs Qt's own translations (qt6-translations-l10n) for the language
// the program speaks, so that Qt's texts, the notices' OK among them, are in
// that language and not in one of the system's. English needs none. Returns
// whether a translation was installed; translator must outlive its use.
bool InstallQtTranslations(QTranslator& translator, std::string_view language);
