#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

class QIODevice;
class QWidget;

// A message box on the window the user sees `near` in, modal, with the
// keyboard focus back on that window once it is closed.
void ShowMessage(QWidget& near, QMessageBox::Icon icon, const QString& caption,
                 const QString& text);

// Asks for a file name (ui/SaveFileDialog.h) and writes the file whole or not
// at all (ui/WholeFile.h); a failure is shown, nothing is left behind then.
// The next dialog opens where a file was saved last. In the browser it asks
// for the name and hands the bytes to the browser's download.
void SaveAs(QWidget& near, const QString& caption, const QString& suggestedName,
            const QString& filter, const QString& suffix,
            const std::function<bool(QIODevice&, const QString& path)>& write);

// True where the program may put something on the clipboard. In a browser that
// gives a page no clipboard (a page served over plain http, say) it says so,
// in a message near `near`, and returns false.
bool ClipboardReachable(QWidget& near);
