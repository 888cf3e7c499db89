#pragma once

class QLineEdit;
class QString;
class QWidget;

// A text the program writes into an edit is shown from its first character
// and cut at the right, as a read-out should be. QLineEdit::setText leaves
// the cursor at the end and scrolls the field so the end is visible: a text
// wider than its field, such as a speed of three digits, would lose its
// first characters instead. Every write of a handler goes through here.
void SetEditText(QLineEdit* edit, const QString& text);

// The same for the texts the form description puts into the edits of the
// window under root; called once, right after the form is built.
void ShowEditTextsFromStart(QWidget* root);
