#pragma once

class QWidget;

// Return and Enter on a focused push button of `window` press it, as Space
// does, without making any of them a default button (which would change how
// the style draws it). A held key presses once.
void LetReturnPressButtons(QWidget* window);
