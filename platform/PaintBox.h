#pragma once

#include "platform/Canvas.h"
#include "platform/FocusFrame.h"

#include <QImage>
#include <QWidget>
#include <functional>

class QPainter;

// A drawing surface without a background of its own: what is drawn on its
// canvas is kept in a backing image and shown over whatever lies beneath
// (sibling widgets below it, the parent's face); where nothing was drawn, that
// shows through. Repaints asked for by the window system show the drawing
// again.
//
// Reached by Tab, it shows a frame along its edges while it has the keyboard
// focus, on the screen only: the drawing kept in the backing image never holds
// it. The menu key and Shift+F10 open its context menu.
class PaintBox : public QWidget {
    Q_OBJECT

public:
    explicit PaintBox(QWidget* parent = nullptr);

    // Font: the widget's font; font colour: window text; the brush starts in
    // the parent's background colour.
    Canvas& canvas();
    // Drops everything drawn and repaints before returning, so the screen
    // shows only what lies beneath.
    void Refresh();

    const QImage& backing() const;

    // What the paint box shows, in words, for assistive tools; asked for only
    // when one reads it.
    void SetDescriber(std::function<QString()> describe);
    QString Description() const;

    // Painted over the drawing on the screen and in pictures taken of the
    // widget, but never kept in the backing image; none by default. Whoever
    // changes what it paints calls update().
    void SetOverlay(std::function<void(QPainter&)> paint);

    // Width in pixels of the focus frame.
    static constexpr int FocusFrameWidth = PictureFocusFrameWidth;

    // While one lives, paint boxes paint without their focus frame, so a
    // picture taken of them (QWidget::render, grab) shows only the drawing.
    class WithoutFocusFrame {
    public:
        WithoutFocusFrame();
        ~WithoutFocusFrame();
        WithoutFocusFrame(const WithoutFocusFrame&) = delete;
        WithoutFocusFrame& operator=(const WithoutFocusFrame&) = delete;
    };

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void MatchBackingToSize();

    QImage backing_;
    Canvas canvas_{backing_};
    bool canvasStyleTaken_ = false;
    // A context menu asked for from the keyboard by the window system.
    bool keyboardMenuAsked_ = false;
    std::function<QString()> describe_;
    std::function<void(QPainter&)> overlay_;
};
