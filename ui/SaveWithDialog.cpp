// The window's messages; saving itself is one file per platform
// (SaveAsDesktop.cpp, SaveAsWeb.cpp).

#include "ui/SaveWithDialog.h"

#include "platform/DialogWindow.h"

#include <QPointer>

void ShowMessage(QWidget& near, QMessageBox::Icon icon, const QString& caption,
                 const QString& text) {
    const QPointer<QWidget> window = WindowForDialogs(&near);
    QMessageBox box(icon, caption, text, QMessageBox::Ok, window);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    ReactivateAfterDialog(window);
}
