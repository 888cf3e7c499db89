#include "scene/ForceArrows.h"

#include "simulation/NumberFormat.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double CarCentreU = -4; // the car's centre in its own frame (see CarGlyph)
constexpr double CarCentreV = 10;
constexpr double FirstRowAbove = 16; // from the car's centre to the first arrow
constexpr double LabelGap = 3;       // between an arrow and its label
constexpr double RowGap = 4;         // between a label and the next arrow
constexpr double HeadLength = 10;
constexpr double HeadHalfWidth = 5;
constexpr double EdgeMargin = 4; // kept free along the scene's edges (focus frame)

const QColor DownhillColour(0xd0, 0x00, 0x00);
const QColor DragColour(0x00, 0x80, 0x00);
const QColor RollingColour(0xc0, 0x60, 0x00);
const QColor ResultantColour(0x80, 0x00, 0xa0);

QString Newtons(double value, char separator) {
    return QString::fromStdString(FloatToStrF(value, 15, 1, separator)) + QStringLiteral(" N");
}

QRectF BoundsOf(const ForceArrow& a) {
    const QRectF line = QRectF(a.Tail, a.Head)
                            .normalized()
                            .adjusted(-HeadHalfWidth, -HeadHalfWidth, HeadHalfWidth, HeadHalfWidth);
    return line.united(a.LabelArea.boundingRect());
}

void Move(std::vector<ForceArrow>& arrows, QPointF by) {
    for (ForceArrow& a : arrows) {
        a.Tail += by;
        a.Head += by;
        a.LabelArea.translate(by);
    }
}

} // namespace

QFont ForceLabelFont(const QFont& windowFont) {
    QFont font = windowFont;
    font.setBold(true);
    font.setPixelSize(13);
    return font;
}

std::vector<ForceArrow> LayOutForceArrows(const ForceArrowsInput& in, const QFont& font,
                                          const QRectF& scene, const QRectF& keepClear) {
    struct Shown {
        const char* name;
        QColor colour;
        double newtons;
        bool downhill;
    };
    const RoadForces& f = in.Forces;
    std::vector<Shown> shown{{"Hangabtrieb", DownhillColour, f.Downhill, true}};
    if (in.Drag) {
        shown.push_back({"Luftwiderstand", DragColour, f.Drag, false});
    }
    if (in.Rolling) {
        shown.push_back({"Rollreibung", RollingColour, f.Rolling, false});
    }
    shown.push_back({"Resultierende", ResultantColour, std::fabs(f.Resultant), !(f.Resultant < 0)});

    // The road's frame: u up the road, v away from it, upward.
    const double c = std::cos(in.Alpha);
    const double s = std::sin(in.Alpha);
    const QPointF up(c, -s);
    const QPointF away(-s, -c);
    const QPointF centre =
        QPointF(in.CarAnchor.X, in.CarAnchor.Y) + CarCentreU * up + CarCentreV * away;
    const QFontMetricsF metrics(font);
    const double labelHeight = metrics.height();
    std::vector<ForceArrow> arrows;
    double v = FirstRowAbove;
    for (const Shown& force : shown) {
        ForceArrow a;
        a.Name = QString::fromUtf8(force.name);
        a.Colour = force.colour;
        a.Downhill = force.downhill;
        a.Newtons = force.newtons;
        a.Label = a.Name + QLatin1Char(' ') + Newtons(a.Newtons, in.DecimalSeparator);
        const double length = std::min(a.Newtons * in.PixelsPerNewton, ArrowPixelsCap);
        const double direction = a.Downhill ? -1 : 1; // along u
        a.Tail = centre + v * away;
        a.Head = a.Tail + direction * length * up;
        // The label over its arrow, from the tail the way the arrow points.
        const double width = metrics.horizontalAdvance(a.Label);
        const double u0 = a.Downhill ? -width : 0;
        const double v0 = v + ArrowPenWidth / 2.0 + LabelGap;
        for (const auto& [du, dv] :
             {std::pair{u0, v0}, std::pair{u0 + width, v0}, std::pair{u0 + width, v0 + labelHeight},
              std::pair{u0, v0 + labelHeight}}) {
            a.LabelArea << centre + du * up + dv * away;
        }
        arrows.push_back(a);
        v = v0 + labelHeight + RowGap;
    }

    // Into the scene, and out from under the box that covers a part of it.
    // Moved along the road first, so the arrows keep their place over it.
    const QRectF room = scene.adjusted(EdgeMargin, EdgeMargin, -EdgeMargin, -EdgeMargin);
    const auto bounds = [&arrows] {
        QRectF all;
        for (const ForceArrow& a : arrows) {
            all |= BoundsOf(a);
        }
        return all;
    };
    const auto alongTheRoad = [&] {
        const QRectF all = bounds();
        double uphill = 0;
        if (all.left() < room.left()) {
            uphill = (room.left() - all.left()) / c;
        } else if (all.right() > room.right()) {
            uphill = -(all.right() - room.right()) / c;
        }
        if (all.top() < room.top() && s > 0) {
            uphill = std::min(uphill, -(room.top() - all.top()) / s);
        }
        Move(arrows, uphill * up);
    };
    const auto straightIn = [&] {
        const QRectF all = bounds();
        QPointF by;
        if (all.left() < room.left()) {
            by.rx() = room.left() - all.left();
        } else if (all.right() > room.right()) {
            by.rx() = room.right() - all.right();
        }
        if (all.top() < room.top()) {
            by.ry() = room.top() - all.top();
        } else if (all.bottom() > room.bottom()) {
            by.ry() = room.bottom() - all.bottom();
        }
        Move(arrows, by);
    };
    alongTheRoad();
    double down = 0;
    for (const ForceArrow& a : arrows) {
        const QRectF b = BoundsOf(a);
        if (b.intersects(keepClear)) {
            down = std::max(down, keepClear.bottom() + EdgeMargin - b.top());
        }
    }
    Move(arrows, QPointF(0, down));
    // Where moving along the road is not enough.
    straightIn();
    return arrows;
}

void PaintForceArrows(QPainter& painter, const std::vector<ForceArrow>& arrows, const QFont& font) {
    painter.save();
    for (const ForceArrow& a : arrows) {
        const QLineF line(a.Tail, a.Head);
        painter.setRenderHint(QPainter::Antialiasing, false);
        if (line.length() > 0) {
            // The shaft ends where the head begins, so the tip stays sharp.
            const double head = std::min(HeadLength, line.length());
            const QPointF along = (a.Head - a.Tail) / line.length();
            const QPointF across(-along.y(), along.x());
            const QPointF base = a.Head - head * along;
            painter.setPen(QPen(a.Colour, ArrowPenWidth, Qt::SolidLine, Qt::FlatCap));
            if (line.length() > head) {
                painter.drawLine(a.Tail, base);
            }
            painter.setPen(Qt::NoPen);
            painter.setBrush(a.Colour);
            painter.drawPolygon(
                QPolygonF{a.Head, base + HeadHalfWidth * across, base - HeadHalfWidth * across});
        }
        // The label, written along the road on a pale ground so it reads on
        // the slope and on the car too.
        const QPointF origin = a.LabelArea.at(0); // its corner at the road's side, down the road
        const QPointF right = a.LabelArea.at(1) - origin;
        const double angle = std::atan2(right.y(), right.x()) * 180 / std::numbers::pi;
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.translate(origin);
        painter.rotate(angle);
        const double width = QLineF(a.LabelArea.at(0), a.LabelArea.at(1)).length();
        const double height = QLineF(a.LabelArea.at(1), a.LabelArea.at(2)).length();
        const QRectF box(0, -height, width, height);
        painter.fillRect(box, QColor(255, 255, 255, 210));
        painter.setFont(font);
        painter.setPen(a.Colour);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, a.Label);
        painter.restore();
    }
    painter.restore();
}
