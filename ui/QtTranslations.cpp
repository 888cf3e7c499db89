/*
 * Loads Qt's German base catalogue from the given folder or Qt's own, falls back to the carried
 * one, and remembers the installed translator so that a later call can replace it.
 */
#include "ui/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <utility>

namespace {

// The window's own language.
const QString WindowLanguage = QStringLiteral("de");

// The German catalogue compiled into the program (ui/CMakeLists.txt).
const QString CarriedFolder = QStringLiteral(":/translations");

QTranslator*& Installed() {
    static QTranslator* installed = nullptr;
    return installed;
}

// Language, prefix and separator together make Qt look for names such as qtbase_de.qm in the
// folder.
bool LoadGerman(QTranslator& translator, const QString& folder) {
    return translator.load(QLocale(WindowLanguage), QStringLiteral("qtbase"), QStringLiteral("_"),
                           folder);
}

} // namespace

QString UseGermanQtTranslations(const QString& systemFolder) {
    const QString folder =
        systemFolder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : systemFolder;
    // The slot is emptied before the delete, so if both loads below fail, no dangling pointer
    // stays behind for the next call.
    if (QTranslator* previous = std::exchange(Installed(), nullptr)) {
        QCoreApplication::removeTranslator(previous);
        delete previous;
    }
    // Owned by the application object, so it is gone with it.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!LoadGerman(*translator, folder) && !LoadGerman(*translator, CarriedFolder)) {
        delete translator;
        return {};
    }
    QCoreApplication::installTranslator(translator);
    Installed() = translator;
    return WindowLanguage;
}
