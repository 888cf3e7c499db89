#include "ui/SpokenPictures.h"

#include "platform/Accessibility.h"
#include "platform/HeldTextEvents.h"
#include "simulation/LatestRun.h"
#include "simulation/NumberFormat.h"
#include "simulation/RunLoop.h"
#include "simulation/SimulationState.h"
#include "ui/DecimalSeparator.h"
#include "ui/ForceDisplay.h"
#include "ui/Unit1.h"

#include <QAccessible>
#include <QTimer>
#include <cstddef>

namespace {

QString OneDecimal(double value) {
    return QString::fromStdString(FloatToStrF(value, 15, 1, DecimalSeparator()));
}

// Whether a picture still shows a trace point or a car position that the
// latest run's rows hold: a reset, a new gradient or a new scale wipes the
// picture; it shows rows again once rows come or go, or a new run begins.
class Wipe {
public:
    void Now() {
        wiped_ = true;
        const auto& rows = LatestRun.Rows();
        rowsThen_ = rows.size();
        lastThen_ = rows.empty() ? TraceRow{} : rows.back();
    }
    void RunBegins() { wiped_ = false; }

    bool ShowsRows() const {
        const auto& rows = LatestRun.Rows();
        if (rows.empty()) {
            return false;
        }
        return !wiped_ || rows.size() != rowsThen_ || rows.back().Elapsed != lastThen_.Elapsed;
    }

private:
    bool wiped_ = true; // nothing drawn yet at start
    std::size_t rowsThen_ = 0;
    TraceRow lastThen_;
};

class Narrator : public QObject {
public:
    explicit Narrator(TForm1& form)
        : QObject(form.PaintBox2), form_(form),
          // The read-outs change with every frame of a run: the tools hear of
          // them with the pictures, four times a second, and at once when the
          // run pauses or ends.
          readouts_({form.Edit1, form.Edit2, form.Edit7},
                    [&form] { return form.Runs().InProgress() > 0 && !SimulationState.Paused; }) {
        form.PaintBox1->SetDescriber([this] { return SceneText(); });
        form.PaintBox2->SetDescriber([this] { return ChartText(); });
        tick_.setInterval(250);
        connect(&tick_, &QTimer::timeout, this, [this] {
            if (form_.Runs().InProgress() == 0) {
                tick_.stop();
            }
            Tell();
        });

        // Connected after the form's handlers, so each of these runs once the
        // handler is done (after "Start": once its run has ended).
        connect(form.Button1, &QAbstractButton::pressed, this, [this] {
            scene_.RunBegins();
            chart_.RunBegins();
            if (QAccessible::isActive()) {
                tick_.start();
            }
        });
        for (QAbstractButton* button : {form.Button1, form.Button4, form.Button5}) {
            connect(button, &QAbstractButton::clicked, this, [this] { Tell(); });
        }
        // "Löschen", also when a track-length button clicks it.
        connect(form.Button6, &QAbstractButton::clicked, this, [this] {
            scene_.Now();
            chart_.Now();
            Tell();
        });
        connect(form.ScrollBar1, &QScrollBar::valueChanged, this, [this] {
            scene_.Now();
            // The angle beside the bar, read as the label's description.
            NotifyDescriptionChanged(form_.Label10);
            Tell();
        });
        for (UpDown* scale : {form.UpDown1, form.UpDown2}) {
            connect(scale, &UpDown::Click, this, [this] {
                chart_.Now();
                Tell();
            });
        }
        // Closing the info sheet redraws the chart without its trace.
        connect(form.Button7, &QAbstractButton::clicked, this, [this] {
            chart_.Now();
            Tell();
        });
    }

private:
    QString SceneText() const {
        QString angle = form_.Label10->text();
        angle.remove(QStringLiteral("= "));
        const QString gradient = QStringLiteral("Steigung %1 % (%2). ")
                                     .arg(form_.ScrollBar1->value())
                                     .arg(angle.trimmed());
        QString forces = ForceArrowsDescription();
        if (!forces.isEmpty()) {
            forces.prepend(QLatin1Char(' '));
        }
        if (!scene_.ShowsRows()) {
            return gradient + QStringLiteral("Das Auto steht oben am Anfang der Strecke.") + forces;
        }
        return gradient +
               QStringLiteral("Das Auto ist %1 m von %2 m gerollt.")
                   .arg(OneDecimal(LatestRun.Rows().back().Distance))
                   .arg(SimulationState.TrackKm * 1000) +
               forces;
    }

    QString ChartText() const {
        // Ten time numbers, 3 × TimeScale s apart; five speed numbers,
        // 25 × SpeedScale km/h apart.
        const QString axes =
            QStringLiteral("Zeitachse 0 bis %1 s, Geschwindigkeitsachse 0 bis %2 km/h. ")
                .arg(30 * SimulationState.TimeScale)
                .arg(125 * SimulationState.SpeedScale);
        if (!chart_.ShowsRows()) {
            return axes + QStringLiteral("Keine Kurve.");
        }
        const TraceRow& last = LatestRun.Rows().back();
        return axes + QStringLiteral("Letzter Punkt der Kurve: %1 s, %2 km/h.")
                          .arg(OneDecimal(last.Elapsed), OneDecimal(last.Speed * 3.6));
    }

    // Tells the listening tools of what has changed since it last told them.
    void Tell() {
        if (!QAccessible::isActive()) {
            return;
        }
        const QString scene = SceneText();
        if (scene != toldScene_) {
            toldScene_ = scene;
            NotifyDescriptionChanged(form_.PaintBox1);
        }
        const QString chart = ChartText();
        if (chart != toldChart_) {
            toldChart_ = chart;
            NotifyDescriptionChanged(form_.PaintBox2);
        }
        readouts_.Tell();
    }

    TForm1& form_;
    QTimer tick_;
    Wipe scene_;
    Wipe chart_;
    QString toldScene_;
    QString toldChart_;
    HeldTextEvents readouts_;
};

} // namespace

void SpeakSceneAndChart(TForm1& form) {
    new Narrator(form);
}
