#pragma once

#include <QImage>
#include <QRect>

class QPaintEvent;
class QWidget;

// How a widget that keeps its drawing in a picture of its own size, in
// logical pixels, shows it on screens of any scale factor.

// Paints the picture at the widget's corner, scaled to the screen's pixels as
// one picture: each part repainted is mapped exactly as the whole would be, so
// neighbouring repaints meet without seams. At scale factors of 1 and above every picture
// pixel becomes a block of screen pixels (sharp at whole factors; at
// fractional ones some rows and columns are a screen pixel wider than others).
// Below 1 screen pixels are averaged instead, so thin lines thin out rather
// than drop out.
void PaintPicture(QWidget& widget, const QPaintEvent& event, const QImage& picture);

// The rectangle to repaint when `changed` pixels of the picture changed: one
// pixel more on each side, since at a fractional scale factor the changed
// pixels' edges fall inside screen pixels, which would otherwise keep a sliver
// of the old picture (a trail behind the moving car).
QRect RepaintRectFor(const QRect& changed);
