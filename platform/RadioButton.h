#pragma once

#include <QRadioButton>

class QKeyEvent;

// A radio button that raises Click when it becomes checked, by the user or by
// the program; clicking the one already checked raises nothing. The arrow keys
// move the focus and the check along its auto-exclusive siblings (Right and
// Down to the next, Left and Up to the previous, in reading order), also where
// the form is shown inside a graphics view, where Qt's own handling finds no
// focused button.
class RadioButton : public QRadioButton {
    Q_OBJECT

public:
    explicit RadioButton(QWidget* parent = nullptr);
    explicit RadioButton(const QString& text, QWidget* parent = nullptr);

signals:
    void Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
