#pragma once

#include "platform/Canvas.h"

#include <QImage>
#include <QWidget>

// A drawing surface without a background of its own: what is drawn on its
// canvas is kept in a backing image and shown over whatever lies beneath
// (sibling widgets below it, the parent's face); where nothing was drawn, that
// shows through. Repaints asked for by the window system show the drawing
// again.
class PaintBox : public QWidget {
    Q_OBJECT

public:
    explicit PaintBox(QWidget* parent = nullptr);

    // Font: the widget's font; font colour: window text; the brush starts in
    // the parent's background colour.
    Canvas& canvas();
    // Drops everything drawn and repaints before returning, so the screen
    // shows only what lies beneath.
    void Refresh();

    const QImage& backing() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void MatchBackingToSize();

    QImage backing_;
    Canvas canvas_{backing_};
    bool canvasStyleTaken_ = false;
};
