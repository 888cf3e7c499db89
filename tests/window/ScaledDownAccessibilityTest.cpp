// The scaled-down window as assistive tools (screen readers, magnifiers) see
// it: one window that holds the form, every control at its rectangle on the
// screen; the form handed back to its own window is a window again. The real
// tree through AT-SPI is read by tests/a11y/.

#include "tests/support/ActiveWindow.h"
#include "ui/FittedWindow.h"

#include <QAccessible>
#include <QApplication>
#include <cmath>

namespace {

TEST_F(ActiveWindow, ScaledDownWindowIsOneWindowWithItsControlsWhereTheyAreShown) {
    constexpr double scale = 0.75;
    {
        FittedWindow fitted(*window, scale);
        fitted.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fitted));
        QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
        for (int i = 0; i < application->childCount(); ++i) {
            EXPECT_NE(application->child(i)->object(), window.get()) << "the form as a window";
        }
        QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&fitted);
        EXPECT_EQ(view->role(), QAccessible::Window);
        ASSERT_EQ(view->childCount(), 1);
        QAccessibleInterface* form = view->child(0);
        EXPECT_EQ(form->object(), window.get());
        EXPECT_EQ(form->parent(), view);

        const QPoint corner = fitted.viewport()->mapToGlobal(QPoint(0, 0));
        for (QWidget* control : std::initializer_list<QWidget*>{
                 window.get(), window->PaintBox1, window->PaintBox2, window->Button1, window->Edit1,
                 window->RadioButton3, window->CheckBox2, window->ScrollBar1, window->UpDown1}) {
            const QRect logical(control->mapTo(window.get(), QPoint(0, 0)), control->size());
            const QRect expected(corner + QPoint(int(std::lround(logical.left() * scale)),
                                                 int(std::lround(logical.top() * scale))),
                                 corner +
                                     QPoint(int(std::lround((logical.right() + 1) * scale)) - 1,
                                            int(std::lround((logical.bottom() + 1) * scale)) - 1));
            EXPECT_EQ(QAccessible::queryAccessibleInterface(control)->rect(), expected)
                << control->objectName().toStdString();
        }
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window.get())->role(), QAccessible::Window);
}

} // namespace
