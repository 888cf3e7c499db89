#pragma once

#include <QString>

// Qt's own texts (the buttons of message boxes, the file dialog, the context
// menus of edits and scroll bars) in German, the language of the window's own
// captions, from the translations Qt ships ("qtbase"), whatever the user's
// locale: a dialog half in the user's language and half in German would be
// worse than one in German. Returns the language loaded ("de"), or an empty
// string when the translations are not installed: Qt's texts are then
// English. Calling it again changes nothing.
QString UseGermanQtTranslations();
