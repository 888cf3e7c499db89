/*
 * Puts the cursor at position 0, which scrolls an edit back to its first character.
 */
#include "platform/EditText.h"

#include <QLineEdit>

void SetEditText(QLineEdit* edit, const QString& text) {
    edit->setText(text);
    edit->setCursorPosition(0);
}

void ShowEditTextsFromStart(QWidget* root) {
    for (QLineEdit* edit : root->findChildren<QLineEdit*>()) {
        edit->setCursorPosition(0);
    }
}
