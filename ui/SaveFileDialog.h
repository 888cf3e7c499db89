#pragma once

#include <QString>
#include <functional>

class QWidget;

// Asks the user where to save a file. Returns the chosen path, or an empty
// string when the dialog was cancelled. The default is the toolkit's save
// dialog, a modal window of its own on the window the user sees `parent` in
// (see WindowForDialogs), centred on it. It opens in the folder of the last
// successful save, asks before replacing a file, and adds `suffix` to a name
// typed without an ending that `filter` offers ("bild" and "bild.txt" become
// "bild.png" and "bild.txt.png" with "*.png *.jpg"). It never reads the files
// it lists, so a folder such as /proc, whose files may block a reader, or one
// holding a pipe, opens as quickly as any other. When it closes, the keyboard
// focus goes back to the window.
using SaveFileAsker =
    std::function<QString(QWidget* parent, const QString& caption, const QString& suggestedName,
                          const QString& filter, const QString& suffix)>;

QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& suggestedName,
                        const QString& filter, const QString& suffix);

// True when `name` ends as `filter` ("Bilder (*.png *.jpg)") offers; a name
// that does not gets the dialog's suffix.
bool EndsAsFilterOffers(const QString& name, const QString& filter);

// The next dialog opens in the folder of `savedPath`. Called once a file has
// been written there, not for a name the dialog returned: a folder where
// saving failed is not offered again.
void RememberSaveFolder(const QString& savedPath);

// Replaces the dialog (tests answer it without a modal window); an empty asker
// restores the default.
void SetSaveFileAsker(SaveFileAsker asker);
