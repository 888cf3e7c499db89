#pragma once

#include "platform/UpDown.h"
#include "ui/WindowRuns.h"
#include "ui_Unit1.h"

#include <QWidget>

class QCloseEvent;
class QEvent;

// The program's one window. Its controls, their looks and the binding of their
// events to the handlers below come from the form description Unit1.ui; the
// controls are reached as members (Form1->Button1, Form1->ScrollBar1, ...).
// Each handler is defined in the folder of the part of the program it belongs
// to.
class TForm1 : public QWidget, public Ui::TForm1 {
    Q_OBJECT

public:
    // Builds the window from its description and runs FormCreate; the window
    // is not shown yet.
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

public slots:
    void Button2Click();
    void FormActivate();
    void ScrollBar1Change();
    void Button1Click();
    void FormCreate();
    void ScrollBar2Change();
    void ScrollBar4Change();
    void ScrollBar3Change();
    void CheckBox1Click();
    void Button6Click();
    void Button4Click();
    void Button5Click();
    void UpDown1Click(UpDownButton button);
    void CheckBox2Click();
    void Button7Click();
    void Button3Click();
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void RadioButton4Click();
    void RadioButton5Click();
    void UpDown2Click(UpDownButton button);

public:
    // The runs in progress in this window (see RunLoop.cpp).
    WindowRuns& Runs() { return runs_; }
    // Puts the keyboard focus on the first control Tab visits ("1" of the
    // track lengths), as Qt does when the form is shown as a window of its own.
    void FocusFirstControl();

protected:
    // Runs FormActivate once, as the window is first shown, before its first
    // painting; shows the keyboard focus from the window's showing on.
    bool event(QEvent* event) override;
    // A close request during a run becomes a stop request (see Lifecycle.cpp).
    void closeEvent(QCloseEvent* event) override;
    // Tab and Shift+Tab go round the form's own controls, also where the form
    // is shown scaled down inside another window (see Unit1.cpp).
    bool focusNextPrevChild(bool next) override;

private:
    // The next (or previous) control along the tab chain from `from` that
    // takes the focus by Tab now; null when there is none.
    QWidget* NextTabStop(QWidget* from, bool next);

    bool firstShowSeen_ = false;
    WindowRuns runs_{*this};
};

// The program-wide reference to the window. Set before the controls are built,
// so FormCreate and the routines it calls reach them through it.
extern TForm1* Form1;
