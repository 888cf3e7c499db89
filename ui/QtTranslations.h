#pragma once

#include <QString>

class QLocale;

// Qt's own texts (the buttons of message boxes, the file dialog, the context
// menus of edits and scroll bars) in the language of `locale`, from the
// translations Qt ships ("qtbase"), where Qt has them for that language or one
// of the user's further languages. Where it has none, or the locale names no
// language (the "C" locale of a bare system), in German like the window's own
// captions. Replaces the translation installed by an earlier call. Returns the
// language loaded ("de", "fr", ...), or an empty string when none could be:
// Qt's texts are then English.
//
// The translations are looked for in `systemFolder` (Qt's own folder for
// them unless given), then in the German one the program carries: Windows
// has no system copy, and a Linux system may lack the package.
QString UseQtTranslationsFor(const QLocale& locale, const QString& systemFolder = {});
