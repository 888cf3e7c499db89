#include "ui/RunPace.h"

#include "ui/Unit1.h"

#include <QAction>
#include <QActionGroup>

namespace {

struct PaceChoice {
    const char* objectName;
    const char* text;
    double runSecondsPerWallSecond;
    QList<QKeySequence> keys;
};

} // namespace

QList<QAction*> MakeRunPaceCommands(TForm1& form) {
    const PaceChoice choices[] = {
        {"PaceAsFastAsPossible", "So schnell wie möglich", 0, {QKeySequence(Qt::CTRL | Qt::Key_0)}},
        // "Echtzeit" keeps the key it had as a switch of its own.
        {"RealTimePace",
         "Echtzeit",
         1,
         {QKeySequence(Qt::CTRL | Qt::Key_E), QKeySequence(Qt::CTRL | Qt::Key_1)}},
        {"PaceHalf", "Zeitlupe ½", 0.5, {QKeySequence(Qt::CTRL | Qt::Key_2)}},
        {"PaceQuarter", "Zeitlupe ¼", 0.25, {QKeySequence(Qt::CTRL | Qt::Key_4)}},
    };
    // Owned by the chart, like the other commands of its menu.
    auto* group = new QActionGroup(form.PaintBox2);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    QList<QAction*> commands;
    for (const PaceChoice& choice : choices) {
        auto* action = new QAction(QString::fromUtf8(choice.text), form.PaintBox2);
        action->setObjectName(QString::fromLatin1(choice.objectName));
        action->setCheckable(true);
        action->setChecked(form.Runs().Pace() == choice.runSecondsPerWallSecond);
        action->setShortcuts(choice.keys);
        action->setShortcutVisibleInContextMenu(true);
        group->addAction(action);
        const double pace = choice.runSecondsPerWallSecond;
        QObject::connect(action, &QAction::toggled, &form, [&form, pace](bool on) {
            if (on) {
                form.Runs().SetPace(pace);
            }
        });
        // On the window itself, so the keys work wherever the focus is.
        form.addAction(action);
        commands.append(action);
    }
    return commands;
}
