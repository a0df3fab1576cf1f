#include "ui/qttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>

bool InstallQtTranslations(QTranslator& translator, std::string_view language)
{
    if (language.empty() || language == "en")
        return false;
    // By file name, not by QLocale: a QLocale would let Qt fall back on the
    // system's UI languages.
    const QString name = QStringLiteral("qtbase_") + QString::fromLatin1(language.data(), qsizetype(language.size()));
    return translator.load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))
           && QCoreApplication::installTranslator(&translator);
}
