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

// The German catalogue compiled into the program (ui/CMakeLists.txt).
const QString CarriedFolder = QStringLiteral(":/translations");

// Loads Qt's catalogue for `locale` or one of its further languages from
// `folder`.
bool Load(QTranslator& translator, const QLocale& locale, const QString& folder) {
    return translator.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder);
}

// "qtbase_de.qm" -> "de"
QString LanguageOf(const QTranslator& translator) {
    const QString base = QFileInfo(translator.filePath()).completeBaseName();
    return base.mid(base.indexOf(QLatin1Char('_')) + 1);
}

} // namespace

QString UseQtTranslationsFor(const QLocale& locale, const QString& systemFolder) {
    const QString folder =
        systemFolder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : systemFolder;
    if (QTranslator* previous = std::exchange(Installed(), nullptr)) {
        QCoreApplication::removeTranslator(previous);
        delete previous;
    }
    // Owned by the application object, so it is gone with it.
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QLocale german(WindowLanguage);
    const bool loaded = (locale.language() != QLocale::C && Load(*translator, locale, folder)) ||
                        Load(*translator, german, folder) ||
                        Load(*translator, german, CarriedFolder);
    if (!loaded) {
        delete translator;
        return {};
    }
    QCoreApplication::installTranslator(translator);
    Installed() = translator;
    return LanguageOf(*translator);
}
