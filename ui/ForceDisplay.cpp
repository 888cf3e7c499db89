/*
 * Lays the forces on the car out as arrows and keeps them for the scene's overlay to paint.
 * Painting and the description read the stored list; only RefreshForceArrows fills it, from the
 * simulation state, so a change in the state shows once that has been called. A run pushes its
 * scale on a stack when it begins and pops it when it ends, so nested runs each keep their own.
 * The command must be made before arrows can appear, since it installs the overlay.
 */
#include "ui/ForceDisplay.h"

#include "platform/Accessibility.h"
#include "scene/SceneDrawing.h"
#include "simulation/SimulationState.h"
#include "ui/DecimalSeparator.h"
#include "ui/Unit1.h"

#include <QAction>
#include <QPainter>

namespace {

struct RunScale {
    double rollDecel;
    double pixelsPerNewton;
};

bool shown = false;
// One per run in progress, the innermost last.
std::vector<RunScale> runScales;
std::vector<ForceArrow> arrows;

double RollDecelNow() {
    AlphaTrig trig;
    return RollDecel(SimulationState, trig.For(SimulationState.Alpha));
}

// Divides the longest arrow by the largest force: if those were 100 pixels and 5000 newtons, each
// newton would get 0.02 pixels and 2500 newtons half the length.
RunScale ScaleNow() {
    const double rollDecel = RollDecelNow();
    return {rollDecel, LongestArrowPixels / LargestForce(SimulationState, rollDecel)};
}

// The track-length box lies over the scene's top left corner.
QRectF CoveredByTrackLengths() {
    // Both corners are taken in the form's coordinates, so their difference lies in the paint
    // box's own: a box at (30, 40) over a paint box at (20, 30) starts at (10, 10).
    const QWidget* box = Form1->RadioButton1->parentWidget();
    const QPoint at = box->mapTo(Form1, QPoint()) - Form1->PaintBox1->mapTo(Form1, QPoint());
    return QRectF(QRect(at, box->size()));
}

} // namespace

QAction* MakeForceArrowsCommand(TForm1& form) {
    // Off for every new window.
    shown = false;
    arrows.clear();
    runScales.clear();
    // Owned by the chart, like the other commands of its menu.
    auto* action = new QAction(QStringLiteral("Kräfte anzeigen"), form.PaintBox2);
    action->setObjectName(QStringLiteral("ShowForces"));
    action->setCheckable(true);
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    action->setShortcutVisibleInContextMenu(true);
    // The arrows are laid out before the notification, because the description is made from them
    // and would otherwise be the old one.
    QObject::connect(action, &QAction::toggled, &form, [&form](bool on) {
        shown = on;
        RefreshForceArrows();
        NotifyDescriptionChanged(form.PaintBox1);
    });
    // On the window itself, so the key works wherever the focus is.
    form.addAction(action);

    form.PaintBox1->SetOverlay([&form](QPainter& painter) {
        if (shown) {
            PaintForceArrows(painter, arrows, ForceLabelFont(form.font()));
        }
    });
    // After the form's own handlers: the arrows follow every setting at once.
    // Bound to the command, since the form's controls reach the form only
    // through their handlers.
    const auto refresh = [] { RefreshForceArrows(); };
    for (QScrollBar* bar : {form.ScrollBar1, form.ScrollBar2, form.ScrollBar3, form.ScrollBar4}) {
        QObject::connect(bar, &QScrollBar::valueChanged, action, refresh);
    }
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(form.CheckBox1),
                                    static_cast<QAbstractButton*>(form.CheckBox2),
                                    static_cast<QAbstractButton*>(form.Button6)}) {
        QObject::connect(button, &QAbstractButton::clicked, action, refresh);
    }
    return action;
}

void ForceArrowsRunBegins() {
    runScales.push_back(ScaleNow());
}

void ForceArrowsRunRestarts() {
    // Only the innermost run's entry is replaced; the runs around it keep theirs.
    if (!runScales.empty()) {
        runScales.back() = ScaleNow();
    }
}

void ForceArrowsRunEnds() {
    if (!runScales.empty()) {
        runScales.pop_back();
    }
}

void RefreshForceArrows() {
    if (Form1 == nullptr) {
        return;
    }
    if (!shown) {
        if (!arrows.empty()) {
            arrows.clear();
            Form1->PaintBox1->update();
        }
        return;
    }
    const TSimulationState& s = SimulationState;
    // Without a run the scale follows the current settings; during one the stored scale counts, so
    // arrow lengths stay comparable from frame to frame.
    const RunScale scale = runScales.empty() ? ScaleNow() : runScales.back();
    const ShownCar& car = CarShown();
    ForceArrowsInput input;
    input.Alpha = s.Alpha;
    input.CarAnchor = car.Anchor;
    input.Forces = ForcesAt(s, car.AtTop ? 0.0 : s.Speed, scale.rollDecel);
    input.Drag = s.AirFriction != 0;
    input.Rolling = scale.rollDecel != 0;
    input.PixelsPerNewton = scale.pixelsPerNewton;
    input.DecimalSeparator = DecimalSeparator();
    arrows = LayOutForceArrows(input, ForceLabelFont(Form1->font()),
                               QRectF(Form1->PaintBox1->rect()), CoveredByTrackLengths());
    Form1->PaintBox1->update();
}

const std::vector<ForceArrow>& ForceArrowsShown() {
    return arrows;
}

QString ForceArrowsDescription() {
    // An empty list gives no sentence instead of a bare heading.
    if (!shown || arrows.empty()) {
        return {};
    }
    QStringList parts;
    for (const ForceArrow& a : arrows) {
        parts << a.Label + (a.Downhill ? QStringLiteral(" bergab") : QStringLiteral(" bergauf"));
    }
    return QStringLiteral("Kräfte: ") + parts.join(QStringLiteral(", ")) + QLatin1Char('.');
}
