// Draws the program's pictures and writes them as PNG files into the given
// folder (normally assets/ of the source tree, where they are committed).

#include "ChartBackground.h"
#include "ExplanationSheet.h"
#include "GeneratorFonts.h"
#include "SceneBlank.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <exception>

namespace {

bool Save(const QImage& image, const QDir& folder, const QString& name) {
    const QString path = folder.filePath(name);
    // 24-bit RGB, lossless; the same pixels give the same file every time.
    if (!image.convertToFormat(QImage::Format_RGB888).save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("wrote %s (%d x %d)\n", qPrintable(path), image.width(), image.height());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Drawing needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Draws the pictures of downhill into OUTPUT_DIR.");
    parser.addHelpOption();
    parser.addPositionalArgument("OUTPUT_DIR", "folder the PNG files are written to");
    parser.process(app);
    if (parser.positionalArguments().size() != 1) {
        parser.showHelp(2);
    }
    const QDir folder(parser.positionalArguments().first());
    if (!folder.exists()) {
        std::fprintf(stderr, "no such folder: %s\n", qPrintable(folder.path()));
        return 2;
    }

    try {
        LoadGeneratorFonts();
        const bool ok = Save(DrawSceneBlank(), folder, "scene_blank.png") &&
                        Save(DrawChartBackground(), folder, "chart_background.png") &&
                        Save(DrawExplanationSheet(), folder, "explanation_sheet.png");
        return ok ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make-assets: %s\n", error.what());
        return 1;
    }
}
