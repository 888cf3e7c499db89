#pragma once

class QWidget;

// A panel shown over other controls of its container (stacked above them and
// covering their whole rectangle) hides them from the eye and the mouse. This
// keeps them from the keyboard as well: while the panel is shown they take no
// focus, Tab passes them by, and a covered control that holds the focus hands
// it on along the tab chain. Once the panel is hidden they take the focus as
// before. Call once per covering panel, after the form is built.
void KeepCoveredControlsFromKeyboard(QWidget* panel);
