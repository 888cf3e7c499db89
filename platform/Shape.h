#pragma once

#include <QColor>
#include <QWidget>

// A 1-px rectangular frame along the widget's edge, clear inside. Mouse
// events pass through to what lies beneath.
class Shape : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor penColor READ penColor WRITE setPenColor)

public:
    explicit Shape(QWidget* parent = nullptr);

    QColor penColor() const;
    void setPenColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor penColor_{0, 0, 0};
};
