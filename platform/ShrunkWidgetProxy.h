#pragma once

#include <QGraphicsProxyWidget>
#include <QImage>

// Shows a widget in a graphics scene drawn smaller than its own size, smoothly
// and without leftovers at any device pixel ratio, or larger, sharply.
//
// The widget is painted at its own size, one image pixel per logical pixel,
// into a picture kept here, and the picture is drawn shrunk. So a one-pixel
// line becomes lighter instead of falling between two screen pixels, and a
// part drawn again always covers whole screen pixels. Qt's own item cache
// does the first but, at a fractional device pixel ratio (125 %, 150 %),
// paints the widget into a cache of device pixels, where the edges of each
// part drawn again blend into what was there: after a run the car's roof and
// the trace's earlier points stayed behind as dotted lines.
class ShrunkWidgetProxy : public QGraphicsProxyWidget {
public:
    ShrunkWidgetProxy();

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QImage picture_;
};
