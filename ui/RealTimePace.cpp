#include "ui/RealTimePace.h"

#include "ui/Unit1.h"

#include <QAction>

QAction* MakeRealTimePaceCommand(TForm1& form) {
    // Owned by the chart, like the other commands of its menu.
    auto* action = new QAction(QStringLiteral("Echtzeit"), form.PaintBox2);
    action->setObjectName(QStringLiteral("RealTimePace"));
    action->setCheckable(true);
    action->setChecked(form.Runs().RealTimePace());
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    action->setShortcutVisibleInContextMenu(true);
    QObject::connect(action, &QAction::toggled, &form,
                     [&form](bool on) { form.Runs().SetRealTimePace(on); });
    // On the window itself, so the key works wherever the focus is.
    form.addAction(action);
    return action;
}
