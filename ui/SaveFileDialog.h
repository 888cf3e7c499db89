#pragma once

#include <QString>
#include <functional>

class QWidget;

// Asks the user where to save a file. Returns the chosen path, or an empty
// string when the dialog was cancelled. The default is the toolkit's save
// dialog, which asks before replacing a file and adds `suffix` to a name typed
// without one.
using SaveFileAsker =
    std::function<QString(QWidget* parent, const QString& caption, const QString& suggestedName,
                          const QString& filter, const QString& suffix)>;

QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& suggestedName,
                        const QString& filter, const QString& suffix);

// Replaces the dialog (tests answer it without a modal window); an empty asker
// restores the default.
void SetSaveFileAsker(SaveFileAsker asker);
