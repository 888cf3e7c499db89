/*
 * Posts named events to an object and pumps them through Application, checking that an exception
 * ends only the handler that threw it, that handlers may pump again from inside, and what the user
 * sees by default. Handlers turns each event into a call or a log entry, so the log shows the
 * order of handling. The fixture swaps the static exception reporter for one that collects
 * messages. The last test runs without the fixture, with an empty reporter, and reads the message
 * box that then appears.
 */
#include "platform/Application.h"

#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <new>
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

    // The event must come from new, because postEvent takes ownership and deletes it after
    // delivery. Nothing runs until a pump does, so the order of the Post calls is the order of
    // handling.
    void Post(const std::string& name) { QCoreApplication::postEvent(this, new Named(name)); }

protected:
    // Qt sends events of type User and above here, and the cast relies on Named being the only
    // such event posted to this object. A handler's exception passes straight out of this method.
    void customEvent(QEvent* event) override {
        const std::string& name = static_cast<Named*>(event)->name;
        const auto handler = on.find(name);
        if (handler != on.end()) {
            handler->second();
        } else {
            // Only names without a handler are logged here; a handler that should show up in the
            // log writes its own entries.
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
    // The reporter captured this fixture, so it must be gone before the fixture is destroyed.
    void TearDown() override { Application::SetExceptionReporter({}); }

    std::vector<std::string> reports;
};

} // namespace

TEST_F(ApplicationTest, AnExceptionInAHandlerIsReportedAndTheNextEventIsHandled) {
    Handlers handlers;
    handlers.on["fails"] = [] { throw std::runtime_error("Division durch Null"); };
    // An int carries no what() text, so the test below asks only that the report is not empty.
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
        // Joins the queue behind "middle", "fails" and "plain". The pump inside "middle" therefore
        // reaches it, which puts it in the log after "plain" and before "middle ends".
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
    // One wait may return after handling some other event, so the loop goes on until the timer
    // itself has fired.
    while (!fired) {
        Application::WaitForMessage();
    }
    handlers.Post("posted");
    Application::WaitForMessage();
    EXPECT_EQ(handlers.log, (std::vector<std::string>{"posted"}));
}

namespace {

// The default report as the user reads it: the box's title and, top to bottom,
// the text of each label shown in it.
struct BoxSeen {
    std::string title;
    std::vector<std::string> lines;
};

// Provokes the default report and returns what it showed. The box holds up ProcessMessages until
// it is closed, so a repeating timer, running in the box's own event loop, reads the labels and
// then accepts it.
BoxSeen ShownReportOf(const std::function<void()>& failingHandler) {
    Application::SetExceptionReporter({});
    BoxSeen seen;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The timer also ticks before the box is up; such a tick leaves everything to a later one.
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        seen.title = box->windowTitle().toStdString();
        QList<QLabel*> labels = box->findChildren<QLabel*>();
        // findChildren follows the object tree, not the layout, so the labels are sorted by their
        // height in the box.
        std::sort(labels.begin(), labels.end(),
                  [](QLabel* a, QLabel* b) { return a->y() < b->y(); });
        for (QLabel* label : labels) {
            if (!label->isVisible() || label->text().isEmpty()) {
                continue;
            }
            // Marked-up text as it is drawn, plain text as it is.
            QTextDocument drawn;
            // Follows the label's own choice between markup and plain text, so escaped characters
            // come out as the user sees them and tags taken for markup would go missing from the
            // line.
            if (label->textFormat() == Qt::RichText ||
                (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()))) {
                drawn.setHtml(label->text());
            } else {
                drawn.setPlainText(label->text());
            }
            seen.lines.push_back(drawn.toPlainText().toStdString());
        }
        box->accept();
    });
    // Has to run before the pump, which does not return while the box is open.
    closer.start(0);
    Handlers handlers;
    handlers.on["fails"] = failingHandler;
    handlers.Post("fails");
    Application::ProcessMessages();
    return seen;
}

} // namespace

TEST(ApplicationReporter, ByDefaultSaysInGermanThatTheProgramGoesOnWithTheTechnicalTextBelow) {
    const std::string said = "Bei der letzten Aktion ist ein unerwarteter Fehler aufgetreten. "
                             "Sie wurde abgebrochen; das Programm läuft weiter.";
    struct Case {
        std::function<void()> fails;
        std::string technical;
    };
    const Case cases[] = {
        {[] { throw std::bad_alloc(); }, "Technische Angabe: std::bad_alloc"},
        // Shown as written, not taken for markup.
        {[] { throw std::runtime_error("<b>Wert</b> & <i>Rest</i>"); },
         "Technische Angabe: <b>Wert</b> & <i>Rest</i>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.technical);
        const BoxSeen seen = ShownReportOf(c.fails);
        EXPECT_EQ(seen.title, "Unerwarteter Fehler");
        // Comparing the whole list also rules out any further visible label with text.
        EXPECT_EQ(seen.lines, (std::vector<std::string>{said, c.technical}));
    }
}
