#include "ui/QtTranslations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <utility>

namespace {

// The window's own language, used where the user's has no translation.
const QString WindowLanguage = QStringLiteral("de");

QTranslator*& Installed() {
    static QTranslator* installed = nullptr;
    return installed;
}

// Loads Qt's catalogue for `locale` or one of its further languages.
bool Load(QTranslator& translator, const QLocale& locale) {
    return translator.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

// "qtbase_de.qm" -> "de"
QString LanguageOf(const QTranslator& translator) {
    const QString base = QFileInfo(translator.filePath()).completeBaseName();
    return base.mid(base.indexOf(QLatin1Char('_')) + 1);
}

} // namespace

QString UseQtTranslationsFor(const QLocale& locale) {
    if (QTranslator* previous = std::exchange(Installed(), nullptr)) {
        QCoreApplication::removeTranslator(previous);
        delete previous;
    }
    // Owned by the application object, so it is gone with it.
    auto* translator = new QTranslator(QCoreApplication::instance());
    const bool userLanguage = locale.language() != QLocale::C && Load(*translator, locale);
    if (!userLanguage && !Load(*translator, QLocale(WindowLanguage))) {
        delete translator;
        return {};
    }
    QCoreApplication::installTranslator(translator);
    Installed() = translator;
    return LanguageOf(*translator);
}
