#pragma once

class QWidget;

// Opens the widget's context menu when a finger rests on it: on a touch screen
// (a tablet's browser, a touch laptop) there is no right button, and the menu
// is the only door to its commands. A press of a finger held for
// LongPressMilliseconds without moving asks for the menu where it rests; a
// mouse's press never does.
inline constexpr int LongPressMilliseconds = 600;
void OpenMenuOnLongPress(QWidget& widget);
