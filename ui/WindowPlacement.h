#pragma once

class QWidget;

// How the program's main window takes its place, one file per platform. On
// the desktop a window manager frames it; in the browser the page is the
// screen, and the window fills it without a frame.

// True where the layout is always shown fitted to the screen, grown or shrunk
// (FittedWindow): in the browser, whose page gives the program a screen of the
// layout's shape at any size. (Qt 6.4 for WebAssembly takes clicks at the wrong
// places under a QT_SCALE_FACTOR, so the browser never scales through it.)
bool LayoutAlwaysFitted();

// Shows the window filling the screen's work area: maximized on the desktop,
// full screen (the whole page) in the browser.
void ShowFilling(QWidget& window);

// Runs the program's event loop until its last window has closed. In the
// browser the page is then told that the program has ended.
int RunUntilLastWindowCloses();
