#pragma once

#include <QRect>

class QPainter;
class QWidget;

// The frame that marks the keyboard focus on controls whose style draws none
// (scroll bars, the arrow pairs, the paint boxes): a line of `width` pixels
// just inside `frame`, in the palette's highlight colour of `control`, the
// colour the style marks the focus of buttons and fields with.
void DrawFocusFrame(QPainter& painter, const QRect& frame, const QWidget& control, int width);

// The width of that frame on pictures (the paint boxes, the explanation sheet).
inline constexpr int PictureFocusFrameWidth = 2;
