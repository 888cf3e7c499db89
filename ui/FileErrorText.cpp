/*
 * Turns the cause of a failed file operation into a German sentence for the user. Causes with a
 * text return straight from the switch; Other breaks out to the general sentence at the end. The
 * switch has no default label, so a compiler that checks enum switches can warn about a cause
 * added without a case.
 */
#include "ui/FileErrorText.h"

QString FileErrorText(const FileFailure& failure) {
    switch (failure.cause) {
    case FileCause::DiskFull:
        return QStringLiteral("Der Datenträger ist voll.");
    case FileCause::QuotaExceeded:
        return QStringLiteral("Der zugeteilte Speicherplatz ist aufgebraucht.");
    case FileCause::AccessDenied:
        return QStringLiteral("Keine Berechtigung.");
    case FileCause::ReadOnlyDisk:
        return QStringLiteral("Der Datenträger ist schreibgeschützt.");
    case FileCause::NotFound:
        return QStringLiteral("Die Datei oder der Ordner existiert nicht.");
    case FileCause::NotAFolder:
        return QStringLiteral("Ein Teil des Pfades ist kein Ordner.");
    case FileCause::IsAFolder:
        return QStringLiteral("Unter diesem Namen steht ein Ordner.");
    case FileCause::NotARegularFile:
        return QStringLiteral("Unter diesem Namen steht keine gewöhnliche Datei.");
    case FileCause::NameTooLong:
        return QStringLiteral("Der Name ist zu lang.");
    case FileCause::InvalidName:
        return QStringLiteral("Der Name enthält Zeichen, die hier nicht erlaubt sind.");
    case FileCause::LinkLoop:
        return QStringLiteral("Zu viele symbolische Verknüpfungen im Pfad.");
    case FileCause::TooBig:
        return QStringLiteral("Die Datei ist zu groß.");
    case FileCause::DiskError:
        return QStringLiteral("Beim Schreiben auf den Datenträger ist ein Fehler aufgetreten.");
    case FileCause::TooManyOpenFiles:
        return QStringLiteral("Es sind zu viele Dateien geöffnet.");
    case FileCause::OutOfMemory:
        return QStringLiteral("Der Arbeitsspeicher reicht nicht aus.");
    case FileCause::Busy:
        return QStringLiteral("Die Datei wird gerade benutzt.");
    case FileCause::OpenInAnotherProgram:
        return QStringLiteral("Die Datei ist in einem anderen Programm geöffnet.");
    case FileCause::Exists:
        return QStringLiteral("Unter diesem Namen steht schon eine Datei.");
    // None shares the text of Incomplete: with no cause to name, the message says only that the
    // file was not completely written.
    case FileCause::None:
    case FileCause::Incomplete:
        return QStringLiteral("Die Datei konnte nicht vollständig geschrieben werden.");
    case FileCause::Other:
        break;
    }
    // Reached by Other and by any value without a case above. The system's own number replaces %1,
    // so a systemCode of 5 ends the sentence with "Fehler Nummer 5.", which still gives the user
    // something to look up.
    return QStringLiteral("Das System meldet Fehler Nummer %1.").arg(failure.systemCode);
}
