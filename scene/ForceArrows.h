#pragma once

// The forces on the car drawn as arrows in the scene: where each arrow and its
// label go, and how they are painted. The arrows run parallel to the road, one
// above the other over the car, each beginning above the car's centre; their
// labels are written along them. Near the ends of the road, where the car
// stands too close to the scene's edge, the whole group moves in as far as it
// must, so no label leaves the scene or hides under the track-length box.

#include "simulation/PixelPoint.h"
#include "simulation/RoadForces.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

// The arrow of the largest force of a run, in pixels.
inline constexpr double LongestArrowPixels = 240;
// No arrow is drawn longer, whatever the forces (a slider moved during a run).
inline constexpr double ArrowPixelsCap = 1.5 * LongestArrowPixels;
inline constexpr int ArrowPenWidth = 3;

struct ForceArrow {
    QString Name;  // "Hangabtrieb"
    QString Label; // "Hangabtrieb 2325,3 N"
    QColor Colour;
    bool Downhill;  // which way along the road it points
    double Newtons; // its size, not negative
    QPointF Tail;
    QPointF Head;        // the tip; the same as Tail for a force of 0
    QPolygonF LabelArea; // the label's turned rectangle
};

struct ForceArrowsInput {
    double Alpha = 0;     // rad, the road's angle
    PixelPoint CarAnchor; // where the car is drawn
    RoadForces Forces;
    bool Drag = false;    // air drag switched on
    bool Rolling = false; // rolling friction switched on
    double PixelsPerNewton = 0;
    char DecimalSeparator = ',';
};

// The arrows in drawing order: downhill pull, air drag, rolling friction (each
// while switched on), resultant. `scene` is the scene's rectangle, `keepClear`
// a part of it that a control covers.
std::vector<ForceArrow> LayOutForceArrows(const ForceArrowsInput& input, const QFont& font,
                                          const QRectF& scene, const QRectF& keepClear);

void PaintForceArrows(QPainter& painter, const std::vector<ForceArrow>& arrows, const QFont& font);

// The font of the labels, from the window's.
QFont ForceLabelFont(const QFont& windowFont);
