#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

class QLineEdit;

// Holds back what assistive tools are told of the text of some edits while a
// condition holds, and tells them the latest text, once, when asked. The
// read-outs of a run change up to a hundred times a second, far more often
// than a screen reader can speak; each change would still reach it as an
// event of its own.
//
// Goes through QAccessible's update handler, the one way every event passes:
// there can be one holder at a time, made and dropped in turn.
class HeldTextEvents {
public:
    HeldTextEvents(QList<QLineEdit*> edits, std::function<bool()> holding);
    ~HeldTextEvents();
    HeldTextEvents(const HeldTextEvents&) = delete;
    HeldTextEvents& operator=(const HeldTextEvents&) = delete;

    // Tells the tools of each edit whose text is not the one they were told
    // of last. Costs nothing while no tool listens.
    void Tell();

    // Whether an event of one of the edits is held back now; the filter's.
    bool Holds(QObject* object, int type) const;
    // An event that passed: the tools know the edit's text now.
    void Passed(QObject* object);

private:
    struct Told {
        QPointer<QLineEdit> edit;
        QString text;
    };
    QList<Told> edits_;
    std::function<bool()> holding_;
};
