#pragma once

#include "platform/Colors.h"
#include "platform/RowStamps.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>

struct CanvasPen {
    QColor Color = clBlack;
    int Width = 1;
};

struct CanvasBrush {
    QColor Color = clWhite;
};

// Drawing calls on an image owned by a Bitmap or a PaintBox. Pen, brush, font
// and the pen position persist from one call to the next. Nothing is
// antialiased, and whatever falls outside the image is clipped.
class Canvas {
public:
    // Told the rectangle that a drawing call may have changed.
    using ChangeListener = std::function<void(const QRect& changed)>;

    explicit Canvas(QImage& target);
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    CanvasPen Pen;
    CanvasBrush Brush;
    QFont Font;
    QColor FontColor = clWindowText;

    void MoveTo(int x, int y);
    // A line from the pen position to (x, y), both ends included; the pen
    // position becomes (x, y). Wider pens have round ends.
    void LineTo(int x, int y);
    QPoint PenPos() const;
    // Fills the ellipse inside the box x1..x2-1, y1..y2-1 with the brush and
    // outlines it with the pen, the outline lying inside the box.
    void Ellipse(int x1, int y1, int x2, int y2);
    // Every pixel reachable from (x, y) through horizontal and vertical
    // neighbours without crossing a pixel of the border colour gets the brush
    // colour.
    void FloodFill(int x, int y, const QColor& border);
    // Copies the picture of another canvas unscaled with its top-left corner
    // at (x, y).
    void Draw(int x, int y, const Canvas& source);
    // Fills the text cell (TextWidth x TextHeight) with the brush and writes
    // the text in Font and FontColor; the pen moves to (x + TextWidth, y).
    void TextOut(int x, int y, const QString& text);
    int TextWidth(const QString& text) const;
    int TextHeight(const QString& text) const;

    void SetChangeListener(ChangeListener listener);

    // For the owner of the picture: it was replaced, resized or cleared other
    // than through this canvas.
    void PictureReplaced();
    // Which rows changed lately; read by Draw on its source.
    const RowStamps& Rows() const { return rows_; }
    // The picture this canvas draws on.
    const QImage& Picture() const { return *target_; }

private:
    void Changed(const QRect& rect); // marks the rows and tells the listener
    void Notify(const QRect& rect);  // tells the listener only
    void MatchRowsToPicture();
    QFontMetrics Metrics() const;

    QImage* target_;
    QPoint penPos_;
    ChangeListener changeListener_;
    RowStamps rows_;
};
