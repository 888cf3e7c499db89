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

// Shows the form maximized as the program does at start. If a scale below 1
// is asked for, or once the window system has placed the window, its frame
// and the layout do not fit into the screen's work area, the form moves into
// a FittedWindow instead. Lives shorter than the form.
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

// Reads a scale factor below 1 from QT_SCALE_FACTOR and sets the variable to
// 1 instead, so Qt itself does not scale; returns the factor (1 when none
// below 1 was asked for). Call before the application object is created.
double TakeScaleFactorBelowOne();
