#include "ui/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// The window's own language.
const QString WindowLanguage = QStringLiteral("de");

} // namespace

QString UseGermanQtTranslations() {
    static QTranslator* installed = nullptr;
    if (installed != nullptr) {
        return WindowLanguage;
    }
    // Owned by the application object, so it is gone with it.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(WindowLanguage), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return {};
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return WindowLanguage;
}
