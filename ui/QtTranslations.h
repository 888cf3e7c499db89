#pragma once

#include <QString>

// Qt's own texts (the buttons of message boxes, the file dialog, the context
// menus of edits and scroll bars) in German, the language of the window's own
// captions, from the translations Qt ships ("qtbase"), whatever the user's
// locale: a dialog half in the user's language and half in German would be
// worse than one in German. Replaces the translation installed by an earlier
// call. Returns the language loaded ("de"), or an empty string when none could
// be: Qt's texts are then English.
//
// The translations are looked for in `systemFolder` (Qt's own folder for them
// unless given), then in the German one the program carries: Windows has no
// system copy, and a Linux system may lack the package.
QString UseGermanQtTranslations(const QString& systemFolder = {});
