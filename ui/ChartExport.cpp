// Taking the chart and the run's numbers out of the window: to the clipboard,
// to a PNG file, to a CSV file.

#include "ui/ChartExport.h"

#include "platform/LongPressMenu.h"
#include "platform/PaintBox.h"
#include "simulation/LatestRun.h"
#include "simulation/TraceRows.h"
#include "ui/ForceDisplay.h"
#include "ui/RunPace.h"
#include "ui/RunTableWindow.h"
#include "ui/SaveWithDialog.h"
#include "ui/Unit1.h"

#include <QAction>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <functional>

namespace {

const QString CopyChartText = QStringLiteral("Diagramm kopieren");
const QString SaveChartText = QStringLiteral("Diagramm speichern …");
const QString SaveRowsText = QStringLiteral("Messwerte speichern …");

// The picture format the file's name asks for: JPEG for ".jpg" and ".jpeg",
// PNG otherwise (the dialog gives every other name the ending ".png").
const char* PictureFormatFor(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") ? "JPEG" : "PNG";
}

void CopyChart(TForm1& form) {
    if (!ClipboardReachable(form)) {
        return;
    }
    QGuiApplication::clipboard()->setImage(ChartPicture(form));
}

void SaveChart(TForm1& form) {
    // The chart as it was when the command was given.
    const QImage picture = ChartPicture(form);
    SaveAs(form, QStringLiteral("Diagramm speichern"), QStringLiteral("Diagramm.png"),
           QStringLiteral("PNG- und JPEG-Bilder (*.png *.jpg *.jpeg)"), QStringLiteral("png"),
           [&picture](QIODevice& file, const QString& path) {
               return picture.save(&file, PictureFormatFor(path));
           });
}

void SaveRows(TForm1& form) {
    const QString caption = QStringLiteral("Messwerte speichern");
    if (LatestRun.Rows().empty()) {
        ShowMessage(form, QMessageBox::Information, caption,
                    QStringLiteral("Es gibt keine Messwerte: Sie entstehen, "
                                   "während das Auto nach „Start“ rollt."));
        return;
    }
    // The rows so far, up to where a run in progress stands; it waits until
    // the file is written.
    const std::string csv = TraceCsv(LatestRun.RowsToSave(SimulationState));
    SaveAs(form, caption, QStringLiteral("Messwerte.csv"), QStringLiteral("CSV-Dateien (*.csv)"),
           QStringLiteral("csv"), [&csv](QIODevice& file, const QString&) {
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
    // The chart picture's own rectangle: the paint box reaches one row above
    // it and one column to its right, where only the window's background
    // would show.
    const QRect area = form.Image3->geometry();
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
    QList<QAction*> commands{
        AddCommand(form, CopyChartText, QKeySequence::keyBindings(QKeySequence::Copy),
                   [&form] { CopyChart(form); }),
        AddCommand(form, SaveChartText, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
                   [&form] { SaveChart(form); }),
        AddCommand(form, SaveRowsText, QKeySequence::keyBindings(QKeySequence::Save),
                   [&form] { SaveRows(form); }),
        MakeRunTableCommand(form),
    };
    const auto separator = [&form] {
        auto* line = new QAction(form.PaintBox2);
        line->setSeparator(true);
        return line;
    };
    commands.append(separator());
    commands.append(MakeForceArrowsCommand(form));
    commands.append(separator());
    commands.append(MakeRunPaceCommands(form));
    for (QWidget* surface :
         {static_cast<QWidget*>(form.PaintBox1), static_cast<QWidget*>(form.PaintBox2),
          static_cast<QWidget*>(form.Image3)}) {
        surface->addActions(commands);
        surface->setContextMenuPolicy(Qt::ActionsContextMenu);
        OpenMenuOnLongPress(*surface);
    }
}
