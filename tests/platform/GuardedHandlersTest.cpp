// Handlers bound by a form description run behind a guard: an exception ends
// only the handler, and the control that raised the event keeps working.

#include "platform/GuardedHandlers.h"

#include "platform/Application.h"

#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A form as setupUi() builds one: controls, and bindings made by name.
class Form : public QWidget {
    Q_OBJECT

public:
    Form() {
        button = new QPushButton(QStringLiteral("Start"), this);
        button->setObjectName(QStringLiteral("Button1"));
        button->setGeometry(10, 10, 75, 21);
        slider = new QScrollBar(Qt::Horizontal, this);
        slider->setGeometry(10, 40, 120, 17);
        QObject::connect(button, SIGNAL(clicked()), this, SLOT(Button1Click()));
        QObject::connect(slider, SIGNAL(valueChanged(int)), this, SLOT(ScrollBar1Change()));
        QObject::connect(slider, SIGNAL(valueChanged(int)), this, SLOT(ScrollBar1Moved(int)));
        resize(200, 80);
    }

    QPushButton* button;
    QScrollBar* slider;
    int clicks = 0;
    std::vector<std::string> log;

public slots:
    void Button1Click() {
        if (++clicks == 1) {
            throw std::runtime_error("erster Klick");
        }
    }
    void ScrollBar1Change() { log.push_back("change"); }
    void ScrollBar1Moved(int position) {
        log.push_back("moved to " + std::to_string(position));
        if (position == 3) {
            throw 3;
        }
    }
};

class GuardedHandlers : public testing::Test {
protected:
    void SetUp() override {
        Application::SetExceptionReporter(
            [this](const QString& message) { reports.push_back(message.toStdString()); });
        GuardFormHandlers(form);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    void TearDown() override { Application::SetExceptionReporter({}); }

    Form form;
    std::vector<std::string> reports;
};

} // namespace

TEST_F(GuardedHandlers, AnExceptionInAButtonsClickHandlerLeavesTheButtonWorking) {
    const QImage released = form.button->grab().toImage();
    QTest::mouseClick(form.button, Qt::LeftButton);
    // Drawn released again, not stuck pressed by the interrupted click.
    EXPECT_EQ(form.button->grab().toImage(), released);
    QTest::mouseClick(form.button, Qt::LeftButton);
    EXPECT_EQ(form.clicks, 2);
    EXPECT_EQ(reports, (std::vector<std::string>{"erster Klick"}));
}

TEST_F(GuardedHandlers, ArgumentsReachTheHandlersAndEachRunsOnce) {
    // The arrow at the right end steps by one.
    QTest::mouseClick(form.slider, Qt::LeftButton, {},
                      QPoint(form.slider->width() - 4, form.slider->height() / 2));
    form.slider->setValue(3);
    form.slider->setValue(4);
    EXPECT_EQ(form.log, (std::vector<std::string>{"change", "moved to 1", "change", "moved to 3",
                                                  "change", "moved to 4"}));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].empty());
}

#include "GuardedHandlersTest.moc"
