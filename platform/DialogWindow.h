#pragma once

class QWidget;

// The window a dialog or message box is to be parented on: the top-level
// window on the screen that shows `widget`. A widget shown inside a graphics
// view (the scaled-down window) is a top-level window of its own that never
// reaches the screen; a dialog parented on it would be drawn into the view's
// scene as well, scaled, without its title and without blocking the window.
// Such a dialog belongs on the view's window instead.
//
// Without a widget: the application's active window, or else the first
// visible top-level window on the screen (the program's main window), so a
// report still appears in front of it while another program has the focus.
// Null when there is none.
QWidget* WindowForDialogs(QWidget* widget = nullptr);

// Gives the keyboard focus back to `window` once a dialog on it has closed;
// window managers do not always do that by themselves.
void ReactivateAfterDialog(QWidget* window);
