#pragma once

#include <QGraphicsView>
#include <QSize>
#include <memory>

class QGraphicsProxyWidget;
class TForm1;

// A top-level window that shows the form scaled down, for screens whose work
// area cannot hold the form's fixed layout and for scale factors below 1
// (Qt's widgets paint at least one screen pixel per logical pixel, so they
// cannot shrink by themselves). The form keeps its layout in logical pixels;
// this window draws it at the largest scale, up to `largestScale`, at which
// the whole layout fits, and passes clicks and keys on to it. Closing this
// window closes the form, and the form's closing ("ENDE") closes this window.
class FittedWindow : public QGraphicsView {
    Q_OBJECT

public:
    FittedWindow(TForm1& form, double largestScale);
    // Hands the form back, unshown, to whoever owns it.
    ~FittedWindow() override;

    // The extent of the form's controls, from the window's corner.
    static QSize LayoutSize(const QWidget& form);
    // The scale the form is shown at.
    double Scale() const { return scale_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TForm1& form_;
    QGraphicsProxyWidget* proxy_ = nullptr;
    QSize layout_;
    double largestScale_;
    double scale_ = 1.0;
    bool formClosed_ = false;
};

// Shows the form as the program does at start, in the one window that suits
// the screen, chosen before any window appears: maximized in its own window
// where the screen's work area holds the layout and a window frame; in a
// FittedWindow filling the work area where it does not; for a scale below 1,
// in a FittedWindow of the layout's scaled size in the middle of the screen
// (filling the work area if that is too small). Should the window manager's
// frame turn out larger than allowed for, the form moves into a FittedWindow
// once placed. Lives shorter than the form.
class ScreenFit : public QObject {
public:
    ScreenFit(TForm1& form, double askedScale);
    ~ScreenFit() override;
    ScreenFit(const ScreenFit&) = delete;
    ScreenFit& operator=(const ScreenFit&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowFitted(double largestScale);
    void MoveIntoFittedWindowIfTooLarge();

    TForm1& form_;
    std::unique_ptr<FittedWindow> fitted_;
};
