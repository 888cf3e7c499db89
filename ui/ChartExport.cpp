// Taking the chart and the run's numbers out of the window: to the clipboard,
// to a PNG file, to a CSV file.

#include "ui/ChartExport.h"

#include "platform/PaintBox.h"
#include "simulation/RunRecording.h"
#include "simulation/TraceRows.h"
#include "ui/RealTimePace.h"
#include "ui/SaveFileDialog.h"
#include "ui/Unit1.h"
#include "ui/WholeFile.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPainter>
#include <functional>

namespace {

const QString CopyChartText = QStringLiteral("Diagramm kopieren");
const QString SaveChartText = QStringLiteral("Diagramm speichern …");
const QString SaveRowsText = QStringLiteral("Messwerte speichern …");

// Asks for a file name and writes the file; a failure is shown, nothing is
// left behind then.
void SaveAs(TForm1& form, const QString& caption, const QString& suggestedName,
            const QString& filter, const QString& suffix,
            const std::function<bool(QIODevice&)>& write) {
    const QString path = AskSaveFileName(&form, caption, suggestedName, filter, suffix);
    if (path.isEmpty()) {
        return;
    }
    const QString failure = WriteWholeFile(path, write);
    if (!failure.isEmpty()) {
        QMessageBox::critical(&form, caption,
                              QStringLiteral("„%1“ konnte nicht gespeichert werden.\n\n%2")
                                  .arg(QDir::toNativeSeparators(path), failure));
    }
}

void CopyChart(const TForm1& form) {
    QGuiApplication::clipboard()->setImage(ChartPicture(form));
}

void SaveChart(TForm1& form) {
    // The chart as it was when the command was given.
    const QImage picture = ChartPicture(form);
    SaveAs(form, QStringLiteral("Diagramm speichern"), QStringLiteral("Diagramm.png"),
           QStringLiteral("PNG-Bilder (*.png)"), QStringLiteral("png"),
           [&picture](QIODevice& file) { return picture.save(&file, "PNG"); });
}

void SaveRows(TForm1& form) {
    const QString caption = QStringLiteral("Messwerte speichern");
    if (LatestRun.Rows().empty()) {
        QMessageBox::information(&form, caption,
                                 QStringLiteral("Es gibt keine Messwerte: Sie entstehen, "
                                                "während das Auto nach „Start“ rollt."));
        return;
    }
    // The rows so far; a run in progress waits until the file is written.
    const std::string csv = TraceCsv(LatestRun.Rows());
    SaveAs(form, caption, QStringLiteral("Messwerte.csv"), QStringLiteral("CSV-Dateien (*.csv)"),
           QStringLiteral("csv"), [&csv](QIODevice& file) {
               return file.write(csv.data(), static_cast<qint64>(csv.size())) ==
                      static_cast<qint64>(csv.size());
           });
}

QAction* AddCommand(TForm1& form, const QString& text, const QList<QKeySequence>& keys,
                    const std::function<void()>& command) {
    // Owned by the chart, so the form's children stay its controls alone.
    auto* action = new QAction(text, form.PaintBox2);
    action->setShortcuts(keys);
    action->setShortcutVisibleInContextMenu(true);
    QObject::connect(action, &QAction::triggered, &form, command);
    // On the window itself, so the keys work wherever the focus is.
    form.addAction(action);
    return action;
}

} // namespace

QImage ChartPicture(const TForm1& form) {
    const QRect area = form.Image3->geometry().united(form.PaintBox2->geometry());
    QImage picture(area.size(), QImage::Format_RGB32);
    picture.fill(form.palette().color(form.backgroundRole()));
    QPainter painter(&picture);
    const PaintBox::WithoutFocusFrame onlyTheDrawing;
    for (QWidget* layer :
         {static_cast<QWidget*>(form.Image3), static_cast<QWidget*>(form.PaintBox2)}) {
        layer->render(&painter, layer->geometry().topLeft() - area.topLeft(), QRegion(),
                      QWidget::DrawChildren);
    }
    return picture;
}

void InstallChartAndDataMenu(TForm1& form) {
    const QList<QAction*> commands{
        AddCommand(form, CopyChartText, QKeySequence::keyBindings(QKeySequence::Copy),
                   [&form] { CopyChart(form); }),
        AddCommand(form, SaveChartText, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
                   [&form] { SaveChart(form); }),
        AddCommand(form, SaveRowsText, QKeySequence::keyBindings(QKeySequence::Save),
                   [&form] { SaveRows(form); }),
        MakeRealTimePaceCommand(form),
    };
    for (QWidget* surface :
         {static_cast<QWidget*>(form.PaintBox1), static_cast<QWidget*>(form.PaintBox2),
          static_cast<QWidget*>(form.Image3)}) {
        surface->addActions(commands);
        surface->setContextMenuPolicy(Qt::ActionsContextMenu);
    }
}
