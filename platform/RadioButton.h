#pragma once

#include <QRadioButton>

// A radio button that raises Click when it becomes checked, by the user or by
// the program; clicking the one already checked raises nothing.
class RadioButton : public QRadioButton {
    Q_OBJECT

public:
    explicit RadioButton(QWidget* parent = nullptr);
    explicit RadioButton(const QString& text, QWidget* parent = nullptr);

signals:
    void Click();
};
