#include "platform/Application.h"

#include <QEvent>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Runs a handler for each posted event of a given name.
class Handlers : public QObject {
public:
    struct Named : QEvent {
        explicit Named(std::string eventName) : QEvent(QEvent::User), name(std::move(eventName)) {}
        std::string name;
    };

    std::map<std::string, std::function<void()>> on;
    std::vector<std::string> log;

    void Post(const std::string& name) { QCoreApplication::postEvent(this, new Named(name)); }

protected:
    void customEvent(QEvent* event) override {
        const std::string& name = static_cast<Named*>(event)->name;
        const auto handler = on.find(name);
        if (handler != on.end()) {
            handler->second();
        } else {
            log.push_back(name);
        }
    }
};

// Collects what the application reports while the fixture lives.
class ApplicationTest : public testing::Test {
protected:
    void SetUp() override {
        Application::SetExceptionReporter(
            [this](const QString& message) { reports.push_back(message.toStdString()); });
    }
    void TearDown() override { Application::SetExceptionReporter({}); }

    std::vector<std::string> reports;
};

} // namespace

TEST_F(ApplicationTest, AnExceptionInAHandlerIsReportedAndTheNextEventIsHandled) {
    Handlers handlers;
    handlers.on["fails"] = [] { throw std::runtime_error("Division durch Null"); };
    handlers.on["throws something else"] = [] { throw 42; };
    handlers.Post("fails");
    handlers.Post("next");
    handlers.Post("throws something else");
    handlers.Post("last");
    Application::ProcessMessages();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0], "Division durch Null");
    EXPECT_FALSE(reports[1].empty());
    EXPECT_EQ(handlers.log, (std::vector<std::string>{"next", "last"}));
}

TEST_F(ApplicationTest, HandlersRunInsideAHandlersPumpAndItGoesOnAfterwards) {
    Handlers handlers;
    handlers.on["outer"] = [&] {
        handlers.log.push_back("outer begins");
        handlers.Post("posted by outer");
        Application::ProcessMessages();
        handlers.log.push_back("outer ends");
    };
    handlers.on["middle"] = [&] {
        handlers.log.push_back("middle begins");
        Application::ProcessMessages();
        handlers.log.push_back("middle ends");
    };
    handlers.on["fails"] = [] { throw std::runtime_error("im Handler"); };
    handlers.Post("outer");
    handlers.Post("middle");
    handlers.Post("fails");
    handlers.Post("plain");
    Application::ProcessMessages();

    // The exception ends only its own handler; both pumping handlers finish.
    EXPECT_EQ(handlers.log,
              (std::vector<std::string>{"outer begins", "middle begins", "plain", "posted by outer",
                                        "middle ends", "outer ends"}));
    EXPECT_EQ(reports, (std::vector<std::string>{"im Handler"}));
}

TEST_F(ApplicationTest, WaitForMessageReturnsOnceSomethingWasHandled) {
    Handlers handlers;
    bool fired = false;
    QTimer::singleShot(0, [&] { fired = true; });
    while (!fired) {
        Application::WaitForMessage();
    }
    handlers.Post("posted");
    Application::WaitForMessage();
    EXPECT_EQ(handlers.log, (std::vector<std::string>{"posted"}));
}

TEST(ApplicationReporter, ByDefaultShowsTheMessageInAMessageBox) {
    Application::SetExceptionReporter({});
    QString shown;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    closer.start(0);
    Handlers handlers;
    handlers.on["fails"] = [] { throw std::runtime_error("sichtbar"); };
    handlers.Post("fails");
    Application::ProcessMessages();
    EXPECT_EQ(shown, QStringLiteral("sichtbar"));
}
