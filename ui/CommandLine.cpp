#include "ui/CommandLine.h"

#include "ui/ParentConsole.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

std::optional<int> AnswerInformationRequest(int argc, char** argv) {
    QCoreApplication::setApplicationName(QStringLiteral("downhill"));
    QCoreApplication::setApplicationVersion(QStringLiteral(DOWNHILL_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A car without an engine rolls down a road: a teaching simulation of "
                       "gradient, air drag and rolling friction. Takes no other options."));
    // Qt's own options (-platform, -style ...) are single words; without this
    // they would read as bundles of one-letter options, "-v" among them.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    parser.addOption(help);
    parser.addOption(version);

    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    // Unknown options are no error: the window ignores its command line.
    parser.parse(arguments);
    if (!parser.isSet(help) && !parser.isSet(version)) {
        return std::nullopt;
    }

    // The help text names the program from the application object; a core
    // one needs no display, so this works in any terminal.
    const QCoreApplication app(argc, argv);
    UseParentConsole();
    const QString text =
        parser.isSet(help) ? parser.helpText()
                           : QStringLiteral("downhill %1\n").arg(QStringLiteral(DOWNHILL_VERSION));
    std::fputs(text.toLocal8Bit().constData(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
