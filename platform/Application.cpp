#include "platform/Application.h"

#include "platform/DialogWindow.h"

#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QTextDocument>
#include <exception>
#include <utility>

namespace {

// Says in the program's language what happened and that the program goes on;
// the exception's own text, often a bare type name such as "std::bad_alloc",
// follows below as a technical detail, shown as it is (never as markup).
void ShowInMessageBox(const QString& technicalText) {
    const QPointer<QWidget> window = WindowForDialogs();
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Unerwarteter Fehler"),
                    QStringLiteral("Bei der letzten Aktion ist ein unerwarteter Fehler "
                                   "aufgetreten. Sie wurde abgebrochen; das Programm läuft "
                                   "weiter."),
                    QMessageBox::Ok, window);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(
        Qt::convertFromPlainText(QStringLiteral("Technische Angabe: ") + technicalText));
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    ReactivateAfterDialog(window);
}

Application::ExceptionReporter& Reporter() {
    static Application::ExceptionReporter reporter = ShowInMessageBox;
    return reporter;
}

void Report(const QString& message) {
    // A copy, so a reporter that replaces itself while it runs stays alive.
    const Application::ExceptionReporter reporter = Reporter();
    reporter(message);
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    if (PostponedWhileWaiting(receiver, event)) {
        return true;
    }
    // The handler that threw has ended; the event counts as not handled and
    // dispatch goes on with the next one.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportCurrentException();
    }
    return false;
}

void Application::ReportCurrentException() {
    try {
        throw;
    } catch (const std::exception& error) {
        Report(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        Report(tr("Unbekannter Fehler"));
    }
}

void Application::SetExceptionReporter(ExceptionReporter reporter) {
    Reporter() = reporter ? std::move(reporter) : ExceptionReporter(ShowInMessageBox);
}
